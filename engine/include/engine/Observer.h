#pragma once
// Everything the engine reports outward, for the hosts' trace. All methods
// default to nothing; the host installs one observer.
#include <string>

namespace eng {

class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    virtual void screenEntered(const std::string& /*name*/, const char* /*via*/, float /*d*/) {}
    virtual void screenLeft(const std::string& /*name*/) {}
    virtual void effect(const std::string& /*file*/) {}
    virtual void effects(const char* /*op*/) {}
    virtual void music(const char* /*op*/, const std::string& /*file*/, bool /*loop*/) {}
    virtual void store(const std::string& /*key*/, int /*value*/) {}
    virtual void storeFlush() {}
    virtual void director(const char* /*op*/) {}
    virtual void log(const std::string& /*text*/) {}
    virtual void error(const std::string& /*text*/) {}
};

// Null until a host installs one; the engine then reports to it.
EngineObserver* observer();
void setObserver(EngineObserver* o);

}  // namespace eng
