#pragma once

#include "AccessibleControl.h"

class TLabel;

// A label: static text named by its caption as shown (without the
// accelerator's "&").
class AccessibleLabel : public AccessibleControl {
public:
    explicit AccessibleLabel(TLabel* label);

protected:
    QString ownName() const override;
};
