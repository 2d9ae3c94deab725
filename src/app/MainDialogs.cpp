#include "app/MainDialogs.h"

#include "app/TForm1.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"

namespace kobaru {

MainDialogs::MainDialogs(TForm1& form1, IUserPort& user, IFileDialogs& files) : form1_(form1) {
    // In their order, as they were made before the window was shown.
    form1.MakeDialogsWhenNeeded([this, &form1, &user, &files] {
        form2_ = std::make_unique<TForm2>(form1.AppSettings, form1.ProjectData, files, &form1);
        form3_ = std::make_unique<TForm3>(form1.ProjectData, user, files, &form1);
        form1.AttachDialogs(form2_.get(), form3_.get());
    });
}

// Nothing made later could be kept: the window forgets how to make them.
MainDialogs::~MainDialogs() { form1_.MakeDialogsWhenNeeded({}); }

}  // namespace kobaru
