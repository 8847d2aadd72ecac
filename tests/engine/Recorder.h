// A test component that writes each lifecycle call it gets into a shared log.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace enginetest {

using Log = std::vector<std::string>;

// Each lifecycle override appends one line to a log that the test owns, so recorders sharing a log
// show the order of calls between them. With the tag "A", Awake adds "A.Awake"; with an empty tag
// it adds "Awake". Only a reference to the log is kept, so the log must outlive the component.
class Recorder : public engine::Component {
public:
    Recorder(Log& log, std::string tag) : mLog(log), mTag(std::move(tag)) {}
    // Called after the "Update" line is added, so whatever it logs comes later. Left empty, it is
    // skipped.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationQuit() override { Add("OnApplicationQuit"); }

private:
    void Add(const char* what) { mLog.push_back(mTag.empty() ? what : mTag + "." + what); }
    Log& mLog;
    std::string mTag;
};

} // namespace enginetest
