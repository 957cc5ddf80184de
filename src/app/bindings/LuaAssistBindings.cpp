#include "app/bindings/Areas.h"
#include "core/lua/LuaAssist.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace dischost {
namespace {

void BindDateTime(const Module& system)
{
    system.Enum<DateTimeKind>("DateTimeKind");

    system.Class<TimeSpan>("TimeSpan")
        .Function("New", [](std::int64_t ticks) { return TimeSpan(ticks); })
        .Function("New", [](int hours, int minutes,
                            int seconds) { return TimeSpan::FromSeconds(hours * 3600.0 + minutes * 60.0 + seconds); })
        .Function("New",
                  [](int days, int hours, int minutes, int seconds, std::optional<int> milliseconds) {
                      return TimeSpan::FromMilliseconds(((days * 24.0 + hours) * 60 + minutes) * 60'000 +
                                                        seconds * 1'000.0 + milliseconds.value_or(0));
                  })
        .Function("FromDays", &TimeSpan::FromDays)
        .Function("FromHours", &TimeSpan::FromHours)
        .Function("FromMinutes", &TimeSpan::FromMinutes)
        .Function("FromSeconds", &TimeSpan::FromSeconds)
        .Function("FromMilliseconds", &TimeSpan::FromMilliseconds)
        .ReadOnly("Ticks", &TimeSpan::ticks)
        .ReadOnly("Days", &TimeSpan::days)
        .ReadOnly("Hours", &TimeSpan::hours)
        .ReadOnly("Minutes", &TimeSpan::minutes)
        .ReadOnly("Seconds", &TimeSpan::seconds)
        .ReadOnly("Milliseconds", &TimeSpan::milliseconds)
        .ReadOnly("TotalDays", &TimeSpan::totalDays)
        .ReadOnly("TotalHours", &TimeSpan::totalHours)
        .ReadOnly("TotalMinutes", &TimeSpan::totalMinutes)
        .ReadOnly("TotalSeconds", &TimeSpan::totalSeconds)
        .ReadOnly("TotalMilliseconds", &TimeSpan::totalMilliseconds)
        .Method("ToString", &TimeSpan::ToString)
        .Method("__tostring", &TimeSpan::ToString)
        .Method("__add", [](const TimeSpan& a, const TimeSpan& b) { return a + b; })
        .Method("__sub", [](const TimeSpan& a, const TimeSpan& b) { return a - b; })
        .Method("__eq", [](const TimeSpan& a, const TimeSpan& b) { return a == b; })
        .Method("__lt", [](const TimeSpan& a, const TimeSpan& b) { return a < b; })
        .Method("__le", [](const TimeSpan& a, const TimeSpan& b) { return a <= b; });

    system.Class<DateTime>("DateTime")
        .Function("New",
                  [](std::int64_t ticks, std::optional<DateTimeKind> kind) {
                      return DateTime(ticks, kind.value_or(DateTimeKind::Unspecified));
                  })
        .Function("New",
                  [](int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
                     std::optional<int> second, std::optional<int> millisecond, std::optional<DateTimeKind> kind) {
                      return DateTime(year, month, day, hour.value_or(0), minute.value_or(0), second.value_or(0),
                                      millisecond.value_or(0), kind.value_or(DateTimeKind::Unspecified));
                  })
        .StaticReadOnly("Now", &DateTime::Now)
        .StaticReadOnly("UtcNow", &DateTime::UtcNow)
        .StaticReadOnly("Today", &DateTime::Today)
        .Function("IsLeapYear", &DateTime::IsLeapYear)
        .Function("DaysInMonth", &DateTime::DaysInMonth)
        .ReadOnly("Ticks", &DateTime::ticks)
        .ReadOnly("Kind", &DateTime::kind)
        .ReadOnly("Year", &DateTime::year)
        .ReadOnly("Month", &DateTime::month)
        .ReadOnly("Day", &DateTime::day)
        .ReadOnly("DayOfWeek", &DateTime::dayOfWeek)
        .ReadOnly("DayOfYear", &DateTime::dayOfYear)
        .ReadOnly("Hour", &DateTime::hour)
        .ReadOnly("Minute", &DateTime::minute)
        .ReadOnly("Second", &DateTime::second)
        .ReadOnly("Millisecond", &DateTime::millisecond)
        .ReadOnly("Date", &DateTime::date)
        .ReadOnly("TimeOfDay", &DateTime::TimeOfDay)
        .Method("Add", &DateTime::Add)
        .Method("AddMilliseconds", &DateTime::AddMilliseconds)
        .Method("AddSeconds", &DateTime::AddSeconds)
        .Method("AddMinutes", &DateTime::AddMinutes)
        .Method("AddHours", &DateTime::AddHours)
        .Method("AddDays", &DateTime::AddDays)
        .Method("AddMonths", &DateTime::AddMonths)
        .Method("AddYears", &DateTime::AddYears)
        .Method("Subtract", &DateTime::Subtract)
        .Method("Subtract", [](const DateTime& time, const TimeSpan& span) { return time.Add(-span); })
        .Method("ToUniversalTime", &DateTime::ToUniversalTime)
        .Method("ToLocalTime", &DateTime::ToLocalTime)
        .Method("ToString", &DateTime::ToString)
        .Method("__tostring", &DateTime::ToString)
        .Method("__sub", [](const DateTime& a, const DateTime& b) { return a.Subtract(b); })
        .Method("__sub", [](const DateTime& time, const TimeSpan& span) { return time.Add(-span); })
        .Method("__add", [](const DateTime& time, const TimeSpan& span) { return time.Add(span); })
        .Method("__eq", [](const DateTime& a, const DateTime& b) { return a == b; })
        .Method("__lt", [](const DateTime& a, const DateTime& b) { return a < b; })
        .Method("__le", [](const DateTime& a, const DateTime& b) { return a <= b; });

    system.Path("Diagnostics")
        .Class<Stopwatch>("Stopwatch")
        .Constructor<>()
        .Function("StartNew", &Stopwatch::StartNew)
        .Method("Start", &Stopwatch::Start)
        .Method("Stop", &Stopwatch::Stop)
        .Method("Reset", &Stopwatch::Reset)
        .Method("Restart", &Stopwatch::Restart)
        .ReadOnly("IsRunning", &Stopwatch::isRunning)
        .ReadOnly("Elapsed", &Stopwatch::elapsed)
        .ReadOnly("ElapsedMilliseconds", &Stopwatch::elapsedMilliseconds);
}

} // namespace

void BindSystem(const Module& globals)
{
    const Module system = globals.Path("System");
    BindDateTime(system);
    // A script function serves as any of these as it is; each also takes a table to be its first argument.
    for (const char* shape : {"Action", "Action_int", "Action_bool", "Action_string", "Predicate_int", "Comparison_int",
                              "Func_int_int", "Func_bool", "Func_string_bool", "Func_string_Sprite", "Action_Object",
                              "Action_AsyncOperation", "Action_Font", "Action_Texture_int", "Action_Sprite_int"})
        system.Callback(shape);
}

void BindLuaAssist(const Module& globals)
{
    using A = LuaAssist;
    globals.Class<A>("LuaAssist")
        .Constructor<>()
        .Function("CreatComponent", &A::CreatComponent)
        .Function("GetIntList", &A::GetIntList)
        .Function("GetVertorList", &A::GetVertorList)
        .Function("GetVertorArray", &A::GetVertorArray)
        .Function("NewVector3", &A::NewVector3)
        .Function("GetObjectList", &A::GetObjectList)
        .Function("FloatToMinInt", &A::FloatToMinInt)
        .Function("NewLua", &A::NewLua)
        .Function("FindAllImageChilds", &A::FindAllImageChilds)
        .Function("FindAllTextChilds", &A::FindAllTextChilds)
        .Function("TweenTo_Float", &A::TweenTo_Float)
        .Function("SetTweenLoop", &A::SetTweenLoop)
        .Function("GetTimeStamp", &A::GetTimeStamp)
        .Function("SetMeshVerticesFromLua", &A::SetMeshVerticesFromLua)
        .Function("CreateGradient", &A::CreateGradient)
        .Function("MakeDoubleSideMesh", &A::MakeDoubleSideMesh)
        .Function("PlayAnimation", &A::PlayAnimation)
        .Function("ResetRotation", &A::ResetRotation)
        .Function("AddOnEndEditListener", &A::AddOnEndEditListener)
        .Function("AddValueChangeEditListener", &A::AddValueChangeEditListener)
        .Function("RemoveLastMaterialOfMeshRenderer", &A::RemoveLastMaterialOfMeshRenderer)
        .Function("GetFirstMeshRenderer", &A::GetFirstMeshRenderer)
        .Function("AddMaterialToMeshRenderer", &A::AddMaterialToMeshRenderer);
}

} // namespace dischost
