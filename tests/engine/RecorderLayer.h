#pragma once
// A layer that writes what reaches it into a shared log: "A.began 1,2",
// "A.back", "A.tick", "A.enter", "A.exit", "A.gone".
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Scene.h"

namespace eng::test {

class RecorderLayer : public Layer {
public:
    RecorderLayer(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}

    // A scene named as the layer, holding one recorder that takes touches and
    // the back key.
    static Scene* scene(const std::string& name, std::vector<std::string>* log,
                        RecorderLayer** out = nullptr) {
        Scene* s = Scene::create(name);
        auto* l = new RecorderLayer(name, log);
        l->init();
        l->autorelease();
        l->setTouchEnabled(true);
        l->setBackKeyEnabled(true);
        s->addChild(l);
        if (out) *out = l;
        return s;
    }

    // A repeating "tick" every interval seconds.
    void tickEvery(float interval) {
        schedule("tick", interval, [this](float) { log_->push_back(name_ + ".tick"); });
    }

    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Layer::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Layer::onExit();
    }
    void onTouchesBegan(const TouchSet& t) override { record("began", t); }
    void onTouchesMoved(const TouchSet& t) override { record("moved", t); }
    void onTouchesEnded(const TouchSet& t) override { record("ended", t); }
    void onTouchesCancelled(const TouchSet& t) override { record("cancelled", t); }
    void onBackKey() override { log_->push_back(name_ + ".back"); }

protected:
    ~RecorderLayer() override { log_->push_back(name_ + ".gone"); }

private:
    void record(const char* what, const TouchSet& touches) {
        std::string line = name_ + "." + what + " ";
        for (size_t i = 0; i < touches.size(); ++i)
            line += (i ? "," : "") + std::to_string(touches[i]->getId());
        log_->push_back(line);
    }
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace eng::test
