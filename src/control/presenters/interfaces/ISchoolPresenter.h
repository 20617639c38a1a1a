#pragma once

#include "control/presenters/interfaces/PresenterCallbacks.h"

// Checks a school's address before the app uses it. Answers later through one of its
// callbacks.
class ISchoolPresenter
{
public:
    virtual ~ISchoolPresenter() = default;
    // Asks the main endpoint at remoteUrl for an answer. The result (true) says that a
    // school's service answered there, with a result or a fault of its own; the fault's text
    // says why nothing did.
    virtual void checkSchool(const QString &remoteUrl, const QObject *receiver = nullptr,
                             ResultCallback onResult = {}, FaultCallback onFault = {}) = 0;
};
