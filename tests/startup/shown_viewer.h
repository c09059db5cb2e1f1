#pragma once

#include "on_sample_disc.h"
#include "support/viewer_pages.h"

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
    }
    void TearDown() override
    {
        form.reset();
        OnSampleDisc::TearDown();
    }

    std::unique_ptr<TForm1> form;
};
