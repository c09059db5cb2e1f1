#pragma once

#include "on_sample_disc.h"
#include "support/viewer_pages.h"

#include <QImage>

#include <memory>

// The viewer's window on the sample disc, started as the program starts it,
// in whatever scale the test's main set.
class ShownViewer : public OnSampleDisc {
protected:
    void SetUp() override
    {
        OnSampleDisc::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Its first frame drawn: the pictures decoded.
        form = ViewerPages::start();
        EXPECT_TRUE(RecordedErrors::take().isEmpty()) << "the sample disc is whole";
    }
    void TearDown() override
    {
        form.reset();
        OnSampleDisc::TearDown();
    }

    // The window as it draws itself on the screen, in device pixels (the
    // offscreen screen's own grab gives back layout pixels).
    QImage onScreen() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TForm1> form;
};
