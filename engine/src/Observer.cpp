#include "engine/Observer.h"

namespace eng {

namespace {
EngineObserver* g_observer = nullptr;  // not owned: the host keeps it alive
}

EngineObserver* observer() {
    return g_observer;
}
void setObserver(EngineObserver* o) {
    g_observer = o;
}

}  // namespace eng
