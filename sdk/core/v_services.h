#pragma once
// The SDK's pluggable services and the list that finds them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace sdk {

// A start-up step: its routine runs to its end before the next step starts.
class IVInit {
  public:
    virtual ~IVInit() = default;
    virtual engine::Routine Init() = 0;
};

// Called when the app continues, before the continue event.
class IPioneerService {
  public:
    virtual ~IPioneerService() = default;
    virtual void OnPreContinue() = 0;
};

// Called when the app stops, after the stop event.
class ITerminalService {
  public:
    virtual ~ITerminalService() = default;
    virtual void OnPostStop() = 0;
};

// The fixed registration list of the SDK's services, in declaration order: the
// advertising-id step before the remote-configuration step; the data pool as the
// terminal service; the thread service as the pioneer service.
class VGenerics {
  public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;
    template <class T>
    struct Entry {
        std::string TypeName;
        Factory<T> Make;
    };

    // One instance of every registered type of kind T; a type whose creation fails is
    // skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetInstances();

    // Makes one: a null result raises VSdkException.
    template <class T>
    static std::shared_ptr<T> GetInstance(const Entry<T>& entry);

    // Tests put their own start-up steps in place of the built-in ones; an empty
    // list brings those back.
    static void OverrideInitSteps(std::vector<Entry<IVInit>> steps);
};

}  // namespace sdk
