#pragma once
// The class function group's image buttons imgVunro(0..4): each brings one panel of picVunro
// to the front and prepares it.

namespace core {
class PanelHost;
}

namespace classgroup {

class VunroPanel;

// The Click of imgVunro(index), index 0..4:
//   0 the class registration panel `registration`, emptied with the departments listed
//     (nothing to empty while it is nullptr);
//   1 the class slip print panel, reset without its empty-result message (ShowNoDataMsg 0
//     while it resets, 1 afterwards);
//   2..4 the class statistics, blank forms and overdue reprint panels, by their own resets.
void imgVunro_Click(core::PanelHost& host, VunroPanel* registration, int index);

// Installs the class registration panel picVunro(0), gives its year options their captions
// in the window's load, and makes imgVunro_Click the handler of the imgVunro array.
void installClassGroup(core::PanelHost& host);

}  // namespace classgroup
