#pragma once
// The scripted file dialogs for Qt Test programs: an unscripted dialog fails
// the running Qt test.
#include <QTest>

#include "support/ScriptedFileDialogs.h"

namespace kobaru::testing {

class QtScriptedFileDialogs : public ScriptedFileDialogs {
public:
    QtScriptedFileDialogs() {
        onUnscripted = [](const std::string& what) {
            QTest::qFail(what.c_str(), __FILE__, __LINE__);
        };
    }
};

}  // namespace kobaru::testing
