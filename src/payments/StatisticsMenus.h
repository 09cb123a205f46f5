#pragma once
// The main window's menu items of the statistics and the export: menuSum opens the
// statistics dialog, menuDataOut runs the export.

namespace core {
class PanelHost;
}

namespace payments {

void installStatisticsMenus(core::PanelHost& host);

}  // namespace payments
