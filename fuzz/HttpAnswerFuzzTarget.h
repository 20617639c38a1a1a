#pragma once

#include <QByteArrayView>

// What the app does with the bytes a school's server (or whatever answers in its place) sends
// back for a call: the first byte chooses how the rest arrives off the connection (in pieces
// of 1 to 256 bytes, or whole), the rest is the answer. It is read in those pieces and whole,
// both ending with the connection's close, and the two readings must agree; a body that is
// read is within its budget, and a status is one of three digits. Aborts on any breach.
void runHttpAnswerFuzzInput(QByteArrayView input);
