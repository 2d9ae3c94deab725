#pragma once
// The main window's two dialogs, the settings dialog and the make options
// dialog, made once the window has been painted for the first time (or
// earlier, when a command opens one): the window appears sooner without them.
// Declared after the window, so that they go before it does.
#include <memory>

#include "ports/FileDialogs.h"
#include "ports/UserPort.h"

namespace kobaru {

class TForm1;
class TForm2;
class TForm3;

class MainDialogs {
public:
    MainDialogs(TForm1& form1, IUserPort& user, IFileDialogs& files);
    ~MainDialogs();
    MainDialogs(const MainDialogs&) = delete;
    MainDialogs& operator=(const MainDialogs&) = delete;

private:
    TForm1& form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
};

}  // namespace kobaru
