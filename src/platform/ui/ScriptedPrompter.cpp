/*
 * Stands in for the real dialogs: once constructed, the object is the current prompter, and each
 * box is recorded and then answered from a queue. Open and save dialogs share one queue, so their
 * paths must be queued in the order the dialogs appear. Because recording comes first, an onBox
 * callback can still queue the answer to the box it is called for.
 */
#include "platform/ui/ScriptedPrompter.h"

#include <QPrinter>

namespace ui {

namespace {
// A null QVariant stands for a cancelled dialog.
std::optional<QString> takeFront(std::deque<QVariant>& q) {
    if (q.empty())
        return std::nullopt;
    const QVariant a = q.front();
    q.pop_front();
    if (a.isNull())
        return std::nullopt;
    return a.toString();
}
}  // namespace

ScriptedPrompter::ScriptedPrompter() { setPrompter(this); }
ScriptedPrompter::~ScriptedPrompter() {
    // A prompter installed after this one stays in place.
    if (&prompter() == this)
        setPrompter(nullptr);
}

void ScriptedPrompter::record(const Box& b) {
    // Stored before the callback runs, so that last() already gives this box there.
    boxes.push_back(b);
    if (onBox)
        onBox(b);
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

QStringList ScriptedPrompter::messages() const {
    QStringList out;
    for (const Box& b : boxes)
        if (b.kind == Box::Message)
            out << b.text;
    return out;
}

Answer ScriptedPrompter::message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                 std::optional<Answer> defaultButton) {
    // The default button is recorded as resolved: YesNo with none asked for records Yes, although
    // the unscripted answer below is No.
    record({Box::Message, text, title, icon, buttons, {}, {}, defaultAnswer(buttons, defaultButton)});
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    default: return Answer::No;
    }
}

std::optional<QString> ScriptedPrompter::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText) {
    record({Box::Input, prompt, title, Icon::None, Buttons::OkCancel, {}, defaultText});
    return takeFront(inputs_);
}

std::optional<QString> ScriptedPrompter::openFile(const QString& title, const QString& filter,
                                                  const QString& initialName) {
    // The title fills the text field too, so texts() has something to list for a file dialog.
    record({Box::OpenFile, title, title, Icon::None, Buttons::OkCancel, filter, initialName});
    return takeFront(files_);
}

std::optional<QString> ScriptedPrompter::saveFile(const QString& title, const QString& filter,
                                                  const QString& initialName) {
    record({Box::SaveFile, title, title, Icon::None, Buttons::OkCancel, filter, initialName});
    return takeFront(files_);
}

bool ScriptedPrompter::choosePrinter(QPrinter& printer) {
    record({Box::Printer, {}, {}, Icon::None, Buttons::OkCancel, {}, {}});
    const std::optional<QString> a = takeFront(printers_);
    if (!a)
        return false;
    // Set explicitly, so a path without a .pdf ending still produces a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*a);
    return true;
}

}  // namespace ui
