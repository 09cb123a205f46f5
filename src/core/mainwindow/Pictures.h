#pragma once
// The pictures of the main window, drawn in code: the image buttons of the four groups, the
// pointer of the individual and on-site group images, and the program's icon.

#include <QCursor>
#include <QIcon>
#include <QString>

namespace core::pictures {

// The picture of one image button, by its name ("imgPerson(0)" ... "imgGroup(2)").
QIcon imageFor(const QString& imageName, int size = 48);
// The pointer shown over the images of groups 0 and 3: a hand holding a pen.
QCursor penPointer();
// The program's icon (window and About box).
QIcon programIcon();

}  // namespace core::pictures
