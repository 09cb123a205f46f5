#pragma once
// The individual function group's image buttons imgPerson(0..3): each brings one of the four
// panels picPerson(0..3) to the front and prepares it.

#include <QString>

namespace core {
class PanelHost;
}

namespace registration {

// The Click of imgPerson(index), index 0..3:
//   0 the add panel, cleared; 1 the bill search, listing every unpaid bill; 2 the slip print
//   panel, searched once without the empty-result box (ShowNoDataMsg 0, then 1); 3 the top-up
//   panel, opened by the reset it was installed with (an empty page until it exists).
void imgPerson_Click(core::PanelHost& host, int index);

// Installs the search panel picPerson(1) and the print panel picPerson(2) in the main window
// and makes imgPerson_Click the handler of the imgPerson array.
void installPersonGroup(core::PanelHost& host);

}  // namespace registration
