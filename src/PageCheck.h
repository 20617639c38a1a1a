#pragma once

class QQmlEngine;

// Loads every page of the app's QML module in the engine that shows them, as the window
// would, and tells on stderr of each one that does not load: a module that it imports and
// that is not installed, a type or property that does not exist. The package test runs it
// from the unpacked package with nothing but its dependencies' QML modules at hand.
namespace PageCheck {

// The number of pages that did not load.
int run(QQmlEngine &engine);

} // namespace PageCheck
