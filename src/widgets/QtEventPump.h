#pragma once
// Lets the window handle what is pending, once, between two tools of a make.
#include <QCoreApplication>

#include "ports/EventPump.h"

namespace kobaru {

class QtEventPump final : public IEventPump {
public:
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
};

}  // namespace kobaru
