#include "reportlib/LayoutEngine.h"

#include "reportlib/LayoutRun.h"
#include "reportlib/TextFit.h"

namespace reportlib {

bool wrapsText(const Control& control, const platform::TextMeasure& measure)
{
    // Turned text fills its box across the turn, where the box's height says nothing of its lines.
    if (control.canGrow() || control.angle() != 0)
        return true;
    if (control.type() != Control::Type::Label && control.type() != Control::Type::Field)
        return false;
    return painting::holdsTwoLines(control.rect().height.toPoints(), control.font(), measure);
}

LayoutEngine::LayoutEngine(RunHooks& hooks) : m_hooks(hooks) {}

void LayoutEngine::layoutPages(PageModel& model)
{
    LayoutRun(m_hooks, false, Length()).layout(&model, nullptr);
}

Band LayoutEngine::layoutBand(Length width)
{
    Band band;
    LayoutRun(m_hooks, true, width).layout(nullptr, &band);
    return band;
}

} // namespace reportlib
