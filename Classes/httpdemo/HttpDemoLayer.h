#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/services/HttpRequest.h"

#include <array>
#include <chrono>

namespace mk {
class HttpResponse;
class LabelTTF;
class Menu;
class Scene;
} // namespace mk
class helping;

// The HTTP demonstration scene: four buttons send a GET, POST, PUT or DELETE
// to the promotion server's test answer, and under them each method's last
// request shows its status (or why none came), how long it took and the first
// lines of the answer. Opened only by name at launch (`--scene http`); the
// Back key ends the program, as on the main menu.
class HttpDemoLayer : public mk::InputLayer {
public:
    static constexpr int kMethodCount = 4;
    // Lines of an answer shown under its headline.
    static constexpr int kAnswerLines = 4;

    static mk::Scene* scene();
    static HttpDemoLayer* create();
    bool init() override;

    // Sends request `method` (0 GET, 1 POST, 2 PUT, 3 DELETE), as its button does.
    void sendRequest(int method);
    void methodButtonClick(mk::Ref* sender);

    void keyBackClicked() override;

    mk::Menu* getButtonMenu() const { return m_buttonMenu.get(); }
    // What a method's row shows: "POST · 200 · 12 ms" and the answer's first lines.
    mk::LabelTTF* getHeadline(int method) const;
    mk::LabelTTF* getAnswer(int method) const;

protected:
    HttpDemoLayer() = default;
    ~HttpDemoLayer() override;

private:
    struct Row {
        mk::RefPtr<mk::LabelTTF> headline;
        mk::RefPtr<mk::LabelTTF> answer;
        // A later press of the same button makes earlier answers stale.
        unsigned sent = 0;
        std::chrono::steady_clock::time_point since;
    };
    void buildScreen();
    void addRow(int method, float top, float height);
    void answered(int method, unsigned sent, mk::HttpResponse* response);

    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<helping> m_helping;
    mk::RefPtr<mk::Menu> m_buttonMenu;
    std::array<Row, kMethodCount> m_rows;
};
