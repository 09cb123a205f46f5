#pragma once
// The Prompter's test double: records every box and answers from a script. It installs itself
// while it lives.

#include "platform/ui/Prompter.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>

namespace ui {

struct Box {
    enum Kind { Message, Input, OpenFile, SaveFile, Printer };
    Kind kind = Message;
    QString text;   // message or prompt
    QString title;  // as given (empty: the application's title)
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString filter;
    QString initialName;
    // The button Enter presses when the box opens (message boxes).
    Answer defaultButton = Answer::Ok;
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Answers, consumed in order by boxes of their kind. With none left: a message box answers
    // Ok (or No for a question), an input box and the file and printer dialogs are cancelled.
    ScriptedPrompter& answer(Answer a) {
        answers_.push_back(a);
        return *this;
    }
    ScriptedPrompter& answerInput(std::optional<QString> s) {
        inputs_.push_back(asVariant(s));
        return *this;
    }
    ScriptedPrompter& answerFile(std::optional<QString> path) {
        files_.push_back(asVariant(path));
        return *this;
    }
    // The printer dialog confirmed with a PDF file as the printer, or cancelled (nullopt).
    ScriptedPrompter& answerPrinter(std::optional<QString> pdfPath) {
        printers_.push_back(asVariant(pdfPath));
        return *this;
    }

    // Runs with each box as it is shown (before it is answered).
    std::function<void(const Box&)> onBox;

    QList<Box> boxes;
    QStringList texts() const;     // the text of every box, in order
    QStringList messages() const;  // the texts of the message boxes only
    const Box& last() const { return boxes.back(); }
    void clear() { boxes.clear(); }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   std::optional<Answer> defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& initialName) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& initialName) override;
    bool choosePrinter(QPrinter& printer) override;

private:
    void record(const Box& b);
    std::deque<Answer> answers_;
    static QVariant asVariant(const std::optional<QString>& s) { return s ? QVariant(*s) : QVariant(); }
    std::deque<QVariant> inputs_, files_, printers_;
};

}  // namespace ui
