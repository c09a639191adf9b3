#pragma once

class QCoreApplication;

// The toolkit's own texts in French, whatever the system's language: the
// entries of a line edit's or a spin box's context menu, the buttons of a
// message box, the file dialog. The window's own texts are French already;
// without this the toolkit's would follow the system, English on most.
// The translation is built into the program.
class ToolkitTranslation
{
public:
    // Installs the translation into the application, which keeps it; false
    // when it could not be read.
    static bool install(QCoreApplication *application);
};
