#pragma once
// Every message box, question, input box and common dialog goes through one Prompter, so that
// each flow runs headless in tests: the test double records each box and answers from a script.

#include <QString>
#include <optional>

class QFont;
class QPrinter;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;

    // A message box; a box given no title of its own shows the application's title.
    // defaultButton is the button that Enter presses when the box opens; none given: the first
    // (Ok, or Yes for a question).
    virtual Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, std::optional<Answer> defaultButton = {}) = 0;
    // The input box: the typed text, or nothing after a cancel.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // The common dialog. Filters are written as the forms wrote them:
    // "Access檔(*.mdb)|*.mdb|所有檔案(*.*)|*.*". A cancel gives nothing, which callers test.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& initialName = {}) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter,
                                            const QString& initialName = {}) = 0;
    // The printer dialog on this printer; false after a cancel.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    // A Yes/No question with the question icon; true for Yes. Yes is the default button.
    bool ask(const QString& text, const QString& title = {}, Icon icon = Icon::Question) {
        return message(text, title, icon, Buttons::YesNo) == Answer::Yes;
    }
    // A question whose Yes destroys or replaces data: No is the default button, so that
    // pressing Enter twice never deletes anything.
    bool askDestructive(const QString& text, const QString& title = {}, Icon icon = Icon::Question) {
        return message(text, title, icon, Buttons::YesNo, Answer::No) == Answer::Yes;
    }
};

// The button a box's Enter presses: the one asked for, else the first of the box's buttons.
Answer defaultAnswer(Buttons buttons, std::optional<Answer> asked);

// The prompter in use (the Qt one unless a test installed its own).
Prompter& prompter();
void setPrompter(Prompter* p);  // nullptr restores the Qt prompter

// The title a box without its own shows.
QString applicationTitle();

// The Qt prompter: real QMessageBox, QInputDialog, QFileDialog and QPrintDialog.
class QtPrompter : public Prompter {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   std::optional<Answer> defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& initialName) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& initialName) override;
    bool choosePrinter(QPrinter& printer) override;
};

// The width a message box keeps at least, so that its title is not cut short.
int messageBoxMinimumWidth(const QString& title, const QFont& font);

// "Access檔(*.mdb)|*.mdb|所有檔案(*.*)|*.*" as a Qt name filter list.
QString toQtFilter(const QString& vbFilter);
// The extension of the filter's first pattern ("mdb"), or "" when it names no single one.
QString defaultSuffix(const QString& vbFilter);

}  // namespace ui
