#pragma once
// What runs without a caller once per launch: the device facts before anything else,
// and the SDK's services after the first scene has loaded. Install is called by the
// app runner at start (and by VelkorMain::Init, so the SDK never runs without it).
namespace sdk {

class VelkorBoot {
  public:
    static void Install();
    static void BeforeSplash();
    static void AfterFirstSceneLoad();
};

// Everything the SDK keeps in memory, dropped as if the process started again (tests;
// what is on disk stays). Waits for the SDK's background work first.
class VelkorProcess {
  public:
    static void Reset();
};

}  // namespace sdk
