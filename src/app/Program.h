#pragma once

class QApplication;

namespace app {

// Title, fonts and Qt's own Traditional Chinese translations (是/否, 確定, 取消, the file and
// printer dialogs).
void prepareApplication(QApplication& app);

// Shows the start-up window and runs the event loop.
int run(QApplication& app);

}  // namespace app
