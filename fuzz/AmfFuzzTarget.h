#pragma once

#include <QByteArrayView>

// One input through the codec and through what the app does with a reply: decode the
// envelope into records as the remoting client does, take the result out of its message,
// put the records into lists as the screens do, read every field as the pages do, end the
// call, read the rows again, let the lists go. Also decodes the input raw as an envelope and
// as AMF 0 and AMF 3 values and checks that what decodes writes back stably. Aborts with a
// message when a check fails; the sanitizers catch the rest.
void runAmfFuzzInput(QByteArrayView bytes);
