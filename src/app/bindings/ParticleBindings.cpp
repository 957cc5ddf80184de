/*
 * Exposes particle systems to scripts under Engine, together with the bursts, particles and enums
 * they use. A FloatRange travels as a plain number when both ends are equal and as a two-element
 * list otherwise. The emitter's settings live in a nested object but are shown as properties of
 * the system itself, so scripts deal with one flat object.
 */
#include "app/bindings/Areas.h"
#include "engine/particles/ParticleSystem.h"

namespace dischost {

/// A number, or {min, max}.
template <>
struct Convert<FloatRange> {
    // Names both forms that Read accepts, so keep the text in step with it.
    static std::string Name(const BindingTable&) { return "number or {min, max}"; }

    static void Push(lua_State* L, FloatRange range)
    {
        // A range of 2 to 2 goes out as the number 2, and 1 to 3 as {1, 3}. A script that sets {2,
        // 2} therefore reads back 2 and has to be ready for either form.
        range.min == range.max ? PushValue(L, range.min) : PushValue(L, std::array{range.min, range.max});
    }

    static bool Read(lua_State* L, int index, FloatRange& range)
    {
        std::vector<float> ends;
        // A single number fills both ends, so 2.5 becomes {2.5, 2.5}. Anything else must read as a
        // list of exactly two numbers: {1} and {1, 2, 3} are refused.
        if (float constant = 0; Convert<float>::Read(L, index, constant))
            ends = {constant, constant};
        else if (!Convert<std::vector<float>>::Read(L, index, ends) || ends.size() != 2)
            return false;
        // Written after the checks have passed, so a refused value leaves the caller's range as it
        // was. The first number becomes min and the second max, in the order given.
        range = {ends[0], ends[1]};
        return true;
    }
};

namespace {

// A C++ member pointer cannot reach through emitter to a field inside it, so Field would not do
// here. The pointer into Emitter is a template argument, which the two lambdas can use without
// capturing anything.
template <auto Member>
void BindEmitterField(ClassBinder<ParticleSystem>& system, std::string_view name)
{
    using Value = std::remove_cvref_t<decltype(Emitter{}.*Member)>;
    // The getter returns a copy. A script that alters part of a value such as boxSize has to
    // assign the whole value back for the system to see it.
    system.Property(
        name, [](ParticleSystem& self) { return self.emitter.*Member; },
        [](ParticleSystem& self, Value value) { self.emitter.*Member = value; });
}

} // namespace

void BindParticles(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Enum<EmitterShape>("EmitterShape");
    engine.Enum<SimulationSpace>("SimulationSpace");

    engine.Class<Burst>("Burst")
        .Function("New(time, count)",
                  [](float time, int count) {
                      return Burst{time, count};
                  })
        .Field("time", &Burst::time)
        .Field("count", &Burst::count);

    // Constructible and with writable fields, so that scripts can make up particles of their own
    // and pass a list of them to SetParticles.
    engine.Class<Particle>("Particle")
        .Constructor<>()
        .Field("position", &Particle::position)
        .Field("velocity", &Particle::velocity)
        .Field("rotation", &Particle::rotation)
        .Field("spin", &Particle::spin)
        .Field("size", &Particle::size)
        .Field("color", &Particle::color)
        .Field("startLifetime", &Particle::startLifetime)
        .Field("remainingLifetime", &Particle::remainingLifetime);

    // Shared by Play, Stop, Pause and Clear, so leaving out the argument means true in each of
    // them.
    const Defaults withChildren(true);
    // Kept in a variable because BindEmitterField takes the binder by reference to add to it after
    // the chain. No constructor or New function is registered here for ParticleSystem.
    auto system = engine.Class<ParticleSystem, Renderer>("ParticleSystem");
    system.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startSpin", &ParticleSystem::startSpin)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("mesh", &ParticleSystem::mesh)
        .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
        .ReadOnly("isEmitting", &ParticleSystem::isEmitting)
        .ReadOnly("isPaused", &ParticleSystem::isPaused)
        .ReadOnly("time", &ParticleSystem::time)
        .ReadOnly("particleCount", &ParticleSystem::particleCount)
        .Method("Play(withChildren)", &ParticleSystem::Play, withChildren)
        .Method("Stop(withChildren)", &ParticleSystem::Stop, withChildren)
        .Method("Pause(withChildren)", &ParticleSystem::Pause, withChildren)
        .Method("Clear(withChildren)", &ParticleSystem::Clear, withChildren)
        .Method("Emit(count)", &ParticleSystem::Emit)
        .Method("GetParticles()", &ParticleSystem::particles)
        .Method("SetParticles(particles)", &ParticleSystem::SetParticles)
        .Method("SetSeed(seed)", &ParticleSystem::SetSeed);
    // With these, a script's system.radius reads and writes emitter.radius. A new Emitter field
    // needs a line of its own here to become visible.
    BindEmitterField<&Emitter::shape>(system, "shape");
    BindEmitterField<&Emitter::radius>(system, "radius");
    BindEmitterField<&Emitter::angle>(system, "angle");
    BindEmitterField<&Emitter::boxSize>(system, "boxSize");
}

} // namespace dischost
