#pragma once

#include "AccessibleControl.h"

class TGauge;

// A gauge as a progress bar that only shows: its description is the
// percentage it fills, then the page's description (a time). It offers no
// value interface, so no actions (Qt's bridge gives every value
// Increase/Decrease) and nothing a screen reader would announce by itself as
// the gauge follows the playback; a user who moves to it hears where it stands.
class AccessibleGauge : public AccessibleControl {
public:
    explicit AccessibleGauge(TGauge* gauge);

    QString text(QAccessible::Text t) const override;

private:
    TGauge* gauge() const;
};
