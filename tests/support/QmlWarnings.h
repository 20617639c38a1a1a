#pragma once

#include <QtGlobal>

class QMessageLogContext;

// Warnings that QML prints (a value it cannot assign, a binding loop, a script error, a
// console.warn) mean a page is wrong even when the test's own checks pass.
namespace QmlWarnings {

// A warning of the QML engine or of a page's script: its category is qml, js or qt.qml.*, or
// it comes from a .qml or .js file.
bool isQmlWarning(QtMsgType type, const QMessageLogContext &context);

// From now on every such warning fails the running test; the message still reaches the test
// log. Call it once the test has started (QTest puts its own message handler in place then).
void failTests();

} // namespace QmlWarnings
