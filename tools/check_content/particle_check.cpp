// Every particle type loads. Each is tried by itself, so that one bad type does not hide the next.
#include "check_content/content.h"
#include "common/ui/aparticle.h"

namespace gm {
namespace {

void checkParticles(Content& content) {
    const std::string file = "dat/particle.jsn";
    const Value types = content.read(file);
    ParticleEmitters emitters(content.app().platform, content.app().random);
    for (const auto& type : types.asRecord()) content.attempt({file}, [&] { emitters.init(Record{type}); });
}

const ContentCheck CHECK = checkParticles;

}  // namespace
}  // namespace gm
