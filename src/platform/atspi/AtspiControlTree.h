#pragma once
#include "transfer/ControlTree.h"

// Controls of other programs through AT-SPI on the session bus. The window's accessible
// frame is found by the owning process and the caption.
class AtspiControlTree : public ControlTree {
public:
    AtspiControlTree();
    ~AtspiControlTree() override;
    bool available() const { return m_ready; }

    std::unique_ptr<Control> find(const TopWindow &window, const QVector<int> &childIndexes) override;
    std::unique_ptr<Control> atPoint(const TopWindow &window, const QPoint &global, QString *path) override;

private:
    bool m_ready = false;
};
