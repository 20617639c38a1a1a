#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QObject;

// The answer of a presenter operation: the decoded result unchanged, or the fault's text.
using ResultCallback = std::function<void(const QVariant &)>;
using FaultCallback = std::function<void(const QString &)>;
