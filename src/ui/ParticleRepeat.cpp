/*
 * Keeps one common timer and a time for each system. The first update only starts the timer, and a
 * system added later has to wait out an interval of its own before it can be picked.
 */
#include "ui/ParticleRepeat.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"

namespace dischost {

void ParticleRepeat::Declare(Fields& fields)
{
    fields("list", list);
    fields("timeInterval", timeInterval);
}

void ParticleRepeat::OnUpdate()
{
    const double now = Global<Clock>().time();
    if (timeList.empty())
        timeStart = now;
    timeList.resize(list.size(), now);
    if (now - timeStart <= timeInterval)
        return;

    timeStart = now;
    // Picks may repeat, so a turn can pass in silence when they hit only absent or newly added
    // systems; the next chance comes an interval later.
    for (std::size_t tries = 0; tries < list.size(); ++tries) {
        const int pick = Global<Random>().RangeInt(0, static_cast<int>(list.size()));
        if (list[pick] && now - timeList[pick] > timeInterval) {
            timeList[pick] = now;
            list[pick]->Play();
            return;
        }
    }
}

} // namespace dischost
