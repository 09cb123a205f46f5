#pragma once
// A print banner that records what it was asked to show and whether it still shows.

#include "printing/PrintReport.h"

#include <QStringList>

namespace testing_support {

class RecordingBanner : public printing::PrintBanner {
public:
    void showBanner(const QString& text) override {
        shown << text;
        visible = true;
    }
    void hideBanner() override { visible = false; }
    QStringList shown;
    bool visible = false;
};

}  // namespace testing_support
