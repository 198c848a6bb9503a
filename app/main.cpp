// Quor: the program.
#include <QApplication>

#include "app/QuorApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallJapaneseQtTexts();
    int code = 0;
    {
        CQuorApp app;
        // A failed start returns 1 at once, without running the event loop or calling
        // ExitInstance.
        if (!app.InitInstance(QApplication::arguments())) return 1;
        code = QApplication::exec();
        app.ExitInstance();
    }
    return code;
}
