/*
 * Gives scripts a System module with time spans, dates, a stopwatch and callback shapes, and the
 * LuaAssist helper table for components, lists, tweens, meshes and text input. BindSystem and
 * BindLuaAssist are separate entry points, each taking the global module. Where script arguments
 * may be missing or must not be nil, a lambda settles that before the C++ function runs. The rest
 * are bound directly, with arithmetic and comparison supplied as Lua metamethods.
 */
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

    // The three New forms differ in their number of arguments: one is ticks, three are hours,
    // minutes and seconds, and four or five start with days. A fourth argument thus changes the
    // meaning of the first. The metamethods let scripts write a + b, a < b or tostring(a) on
    // spans.
    system.Class<TimeSpan>("TimeSpan")
        .Function("New(ticks)", [](std::int64_t ticks) { return TimeSpan(ticks); })
        .Function("New(hours, minutes, seconds)",
                  [](int hours, int minutes, int seconds) {
                      // The factors are doubles, so large hour counts are not multiplied as int,
                      // which could overflow. For 1, 30, 15 the sum is 3600 + 1800 + 15 = 5415
                      // seconds.
                      return TimeSpan::FromSeconds(hours * 3600.0 + minutes * 60.0 + seconds);
                  })
        .Function(
            "New(days, hours, minutes, seconds, milliseconds)",
            [](int days, int hours, int minutes, int seconds, std::optional<int> milliseconds) {
                // Works up from days to minutes and then to milliseconds, in double from the first
                // product because of the 24.0. For 1, 2, 3, 4, 5: (24 + 2) * 60 + 3 = 1563
                // minutes, which is 93,780,000 ms, and 4,000 and 5 more make 93,784,005. Missing
                // milliseconds count as 0.
                return TimeSpan::FromMilliseconds(((days * 24.0 + hours) * 60 + minutes) * 60'000 + seconds * 1'000.0 +
                                                  milliseconds.value_or(0));
            },
            Defaults(nullptr))
        .Function("FromDays(days)", &TimeSpan::FromDays)
        .Function("FromHours(hours)", &TimeSpan::FromHours)
        .Function("FromMinutes(minutes)", &TimeSpan::FromMinutes)
        .Function("FromSeconds(seconds)", &TimeSpan::FromSeconds)
        .Function("FromMilliseconds(milliseconds)", &TimeSpan::FromMilliseconds)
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
        .Method("ToString()", &TimeSpan::ToString)
        .Method("__tostring()", &TimeSpan::ToString)
        .Method("__add(b)", [](const TimeSpan& a, const TimeSpan& b) { return a + b; })
        .Method("__sub(b)", [](const TimeSpan& a, const TimeSpan& b) { return a - b; })
        .Method("__eq(b)", [](const TimeSpan& a, const TimeSpan& b) { return a == b; })
        .Method("__lt(b)", [](const TimeSpan& a, const TimeSpan& b) { return a < b; })
        .Method("__le(b)", [](const TimeSpan& a, const TimeSpan& b) { return a <= b; });

    // New reads one or two arguments as ticks and kind, and three to eight as a calendar date.
    // Subtract and the minus operator each have two forms with one argument, told apart by its
    // type: another DateTime goes to DateTime::Subtract, while a TimeSpan is negated and added, so
    // the result is again a DateTime. For example, time - span and time:Add(-span) would be the
    // same sum.
    system.Class<DateTime>("DateTime")
        .Function(
            "New(ticks, kind)",
            [](std::int64_t ticks, std::optional<DateTimeKind> kind) {
                // The kind arrives as an empty optional when it is left out, and the date is then
                // of no stated kind rather than assumed to be local or UTC.
                return DateTime(ticks, kind.value_or(DateTimeKind::Unspecified));
            },
            Defaults(nullptr))
        .Function(
            "New(year, month, day, hour, minute, second, millisecond, kind)",
            [](int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
               std::optional<int> second, std::optional<int> millisecond, std::optional<DateTimeKind> kind) {
                // The five defaults cover hour to kind, so New(2024, 2, 29) means midnight on that
                // day, with Unspecified as its kind. Each part is filled in on its own, so a nil
                // hour does not discard the minute that follows it.
                return DateTime(year, month, day, hour.value_or(0), minute.value_or(0), second.value_or(0),
                                millisecond.value_or(0), kind.value_or(DateTimeKind::Unspecified));
            },
            Defaults(nullptr, nullptr, nullptr, nullptr, nullptr))
        .StaticReadOnly("Now", &DateTime::Now)
        .StaticReadOnly("UtcNow", &DateTime::UtcNow)
        .StaticReadOnly("Today", &DateTime::Today)
        .Function("IsLeapYear(year)", &DateTime::IsLeapYear)
        .Function("DaysInMonth(year, month)", &DateTime::DaysInMonth)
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
        .Method("Add(span)", &DateTime::Add)
        .Method("AddMilliseconds(milliseconds)", &DateTime::AddMilliseconds)
        .Method("AddSeconds(seconds)", &DateTime::AddSeconds)
        .Method("AddMinutes(minutes)", &DateTime::AddMinutes)
        .Method("AddHours(hours)", &DateTime::AddHours)
        .Method("AddDays(days)", &DateTime::AddDays)
        .Method("AddMonths(months)", &DateTime::AddMonths)
        .Method("AddYears(years)", &DateTime::AddYears)
        .Method("Subtract(other)", &DateTime::Subtract)
        .Method("Subtract(span)", [](const DateTime& time, const TimeSpan& span) { return time.Add(-span); })
        .Method("ToUniversalTime()", &DateTime::ToUniversalTime)
        .Method("ToLocalTime()", &DateTime::ToLocalTime)
        .Method("ToString()", &DateTime::ToString)
        .Method("__tostring()", &DateTime::ToString)
        .Method("__sub(b)", [](const DateTime& a, const DateTime& b) { return a.Subtract(b); })
        .Method("__sub(span)", [](const DateTime& time, const TimeSpan& span) { return time.Add(-span); })
        .Method("__add(span)", [](const DateTime& time, const TimeSpan& span) { return time.Add(span); })
        .Method("__eq(b)", [](const DateTime& a, const DateTime& b) { return a == b; })
        .Method("__lt(b)", [](const DateTime& a, const DateTime& b) { return a < b; })
        .Method("__le(b)", [](const DateTime& a, const DateTime& b) { return a <= b; });

    // Sits one level deeper, in System.Diagnostics. StartNew is called on the class and the other
    // controls on an instance, which a script can also make with the constructor.
    system.Path("Diagnostics")
        .Class<Stopwatch>("Stopwatch")
        .Constructor<>()
        .Function("StartNew()", &Stopwatch::StartNew)
        .Method("Start()", &Stopwatch::Start)
        .Method("Stop()", &Stopwatch::Stop)
        .Method("Reset()", &Stopwatch::Reset)
        .Method("Restart()", &Stopwatch::Restart)
        .ReadOnly("IsRunning", &Stopwatch::isRunning)
        .ReadOnly("Elapsed", &Stopwatch::elapsed)
        .ReadOnly("ElapsedMilliseconds", &Stopwatch::elapsedMilliseconds);
}

} // namespace

void BindSystem(const Module& globals)
{
    // The same module serves the date types and the callback shapes, so scripts find both under
    // System.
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
    // The members are bound as functions on the class, so scripts call them without an instance.
    // Names such as CreatComponent and GetVertorList are the ones scripts look up, and correcting
    // the spelling in the string alone would break those calls. The lambdas are there for
    // arguments that must not be nil: NotNil states that in the parameter type, and .value unwraps
    // it for the C++ function.
    globals.Class<A>("LuaAssist")
        .Constructor<>()
        .Function("CreatComponent(typeName)", &A::CreatComponent)
        .Function("GetIntList()", &A::GetIntList)
        .Function("GetVertorList()", &A::GetVertorList)
        .Function("GetVertorArray(len)", &A::GetVertorArray)
        .Function("NewVector3(x, y, z)", &A::NewVector3)
        .Function("GetObjectList()", &A::GetObjectList)
        .Function("FloatToMinInt(f)", &A::FloatToMinInt)
        .Function("NewLua(className)", &A::NewLua)
        .Function("FindAllImageChilds(parent)", &A::FindAllImageChilds)
        .Function("FindAllTextChilds(parent)", &A::FindAllTextChilds)
        .Function("TweenTo_Float(setter, startValue, endValue, duration)",
                  [](NotNil<std::function<void(float)>> setter, float startValue, float endValue, float duration) {
                      // The setter is taken by value, so it can be moved out of its NotNil wrapper
                      // into the tween instead of being copied.
                      return A::TweenTo_Float(std::move(setter.value), startValue, endValue, duration);
                  })
        .Function("SetTweenLoop(tweener, loop, type)", &A::SetTweenLoop)
        .Function("GetTimeStamp(time)", &A::GetTimeStamp)
        .Function("SetMeshVerticesFromLua(mesh, v3A)",
                  [](Mesh& mesh, const NotNil<LuaTableRef>& v3A) { A::SetMeshVerticesFromLua(mesh, v3A.value); })
        // A time table may be nil where its values are empty.
        .Function("CreateGradient(colorTB, colorTimeTB, alphaTB, alphaTimeTB)",
                  [](const NotNil<LuaTableRef>& colorTB, const LuaTableRef& colorTimeTB,
                     const NotNil<LuaTableRef>& alphaTB, const LuaTableRef& alphaTimeTB) {
                      // The colour and alpha tables are required and are unwrapped here, while the
                      // two time tables are passed on as they come, so CreateGradient is the one
                      // that deals with a nil among them.
                      return A::CreateGradient(colorTB.value, colorTimeTB, alphaTB.value, alphaTimeTB);
                  })
        .Function("MakeDoubleSideMesh(mesh)", &A::MakeDoubleSideMesh)
        .Function("PlayAnimation(vs, speed, name)", &A::PlayAnimation)
        .Function("ResetRotation(go)", &A::ResetRotation)
        .Function("AddOnEndEditListener(input, e)", &A::AddOnEndEditListener)
        .Function("AddValueChangeEditListener(input, a)", &A::AddValueChangeEditListener)
        .Function("RemoveLastMaterialOfMeshRenderer(renderer)", &A::RemoveLastMaterialOfMeshRenderer)
        .Function("GetFirstMeshRenderer(obj)", &A::GetFirstMeshRenderer)
        .Function("AddMaterialToMeshRenderer(renderer, mat)", &A::AddMaterialToMeshRenderer);
}

} // namespace dischost
