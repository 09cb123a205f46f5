#pragma once
// The individual function group's image buttons imgPerson(0..3): each brings one of the four
// panels picPerson(0..3) to the front and prepares it.

#include <QString>

namespace core {
class PanelHost;
}
namespace printing {
class PersonPrintPanel;
}

namespace registration {

class PersonAddPanel;
class SearchPanel;

// The panels of the group that the switcher prepares itself (the top-up panel is prepared by
// the reset it was installed with). A missing one is prepared by its installed reset.
struct PersonPanels {
    PersonAddPanel* add = nullptr;
    SearchPanel* search = nullptr;
    printing::PersonPrintPanel* print = nullptr;
};

// The Click of imgPerson(index), index 0..3:
//   0 the add panel, cleared; 1 the bill search, listing every unpaid bill; 2 the slip print
//   panel, searched once without the empty-result box (ShowNoDataMsg 0, then 1); 3 the top-up
//   panel, opened by the reset it was installed with (an empty page until it exists).
void imgPerson_Click(core::PanelHost& host, const PersonPanels& panels, int index);

// Installs the search panel picPerson(1) and the print panel picPerson(2) in the main window
// and makes imgPerson_Click, with these two and the add panel, the handler of the imgPerson
// array.
void installPersonGroup(core::PanelHost& host, PersonAddPanel* add);

}  // namespace registration
