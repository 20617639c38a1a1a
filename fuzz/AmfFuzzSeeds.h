#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The fuzz corpus's seeds, named: replies of every operation the app makes (typed records,
// pages, faults, full and small messages), the codec tests' hostile shapes, and values of
// every AMF 3 and AMF 0 kind, bare and inside an envelope.
QList<std::pair<QString, QByteArray>> amfFuzzSeeds();
