#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"

// Every core test starts and ends with an empty engine.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ResetModules(); }
    void TearDown() override { engine::ResetModules(); }

    // One frame of exactly one fixed step.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
};

// Records its callbacks into a shared journal as "<name>.<callback>".
class Recorder : public engine::Behaviour {
  public:
    explicit Recorder(std::vector<std::string>* journal, std::string id)
        : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* what) { journal_->push_back(id_ + "." + what); }

  private:
    std::vector<std::string>* journal_;
    std::string id_;
};
