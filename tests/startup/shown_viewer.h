#pragma once

#include "Unit1.h"
#include "on_sample_disc.h"

#include <QTest>

#include <memory>

// The viewer's window on the sample disc, made and shown as the program's
// entry does it, in whatever scale the test's main set.
class ShownViewer : public OnSampleDisc {
protected:
    void SetUp() override
    {
        OnSampleDisc::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<TForm1>();
        form->FormCreate(form.get());
        form->FormShow(form.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        OnSampleDisc::TearDown();
    }

    std::unique_ptr<TForm1> form;
};
