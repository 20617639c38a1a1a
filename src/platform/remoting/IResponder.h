#pragma once

#include "platform/remoting/Fault.h"

namespace remoting {

// Receives the outcome of one pending call.
class IResponder
{
public:
    virtual ~IResponder() = default;
    virtual void result(const QVariant &data) = 0;
    virtual void fault(const Fault &fault) = 0;
};

} // namespace remoting
