// modelview FILE: prints what a model file holds and draws it lit and
// animated, in a window with an orbit camera (drag to turn, wheel to zoom)
// or headless into a PNG.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "nibbla/engine/x_mesh_file.h"
#include "platform/common/game_window.h"
#include "platform/nibbla/math_helpers.h"
#include "platform/common/image.h"
#include "platform/common/man_options.h"
#include "tools/modelview/viewer_model.h"

namespace {

// The camera's place on a sphere around the model, as main's mouse handling changes it and
// drawFrame turns it into an eye point.
struct Orbit {
  float yaw = 0.6f;   // radians about the vertical, 0 = looking at the model's front
  float pitch = 0.3f; // radians above the horizon
  // In world units; main replaces this 1 with a multiple of the model's radius before the first
  // frame.
  float distance = 1;
};

// Clears and sets the projection and view for a camera circling the model.
void drawFrame(platform::GameWindow& window, nibbla_platform::Device& device, modelview::ViewerModel& model,
               const Orbit& orbit) {
  namespace d3d = nibbla_platform;
  window.beginFrame();
  device.setTarget(window.viewport());
  device.clear(d3d::ClearFlags::Target | d3d::ClearFlags::ZBuffer, d3d::packColor(255, 40, 46, 62));
  device.beginScene();
  // Every length here scales with the radius, so a tiny mesh and a huge one are framed alike. The
  // closest zoom is 0.5 radii, ten times the near plane's distance; at the farthest, 20 radii, the
  // far side of the sphere is 21 radii away, well inside the far plane at 50.
  const float radius = model.radius();
  const glm::vec3 centre = model.centre();
  // Spherical to world coordinates with y up: yaw 0 and pitch 0 put the eye at centre + (distance,
  // 0, 0), in front of a model that faces +x. The starting 0.6 and 0.3 give about (0.79, 0.30,
  // 0.54) times the distance.
  const glm::vec3 eye = centre + orbit.distance * glm::vec3(std::cos(orbit.pitch) * std::cos(orbit.yaw),
                                                            std::sin(orbit.pitch),
                                                            std::cos(orbit.pitch) * std::sin(orbit.yaw));
  const float aspect = float(window.logicalWidth()) / float(window.logicalHeight());
  device.setTransform(d3d::TransformType::Projection,
                      d3d::matrixPerspectiveFovLH(0.785f, aspect, radius * 0.05f, radius * 50.0f));
  device.setTransform(d3d::TransformType::View, d3d::matrixLookAtLH(eye, centre, {0, 1, 0}));
  device.setRenderState(d3d::RenderState::ZEnable, 1);
  model.draw(device);
  device.endScene();
  device.present();
}

// Fills `out` from INDEX=VALUE items: "4=10" stores out[4] = 10, and a repeated index keeps its
// last value. It stops at the first bad item, leaving the earlier ones in `out`.
bool parseAssignments(const std::vector<std::string>& items, std::map<int, float>& out, const char* flag) {
  for (const std::string& item : items) {
    const size_t eq = item.find('=');
    char* end = nullptr;
    const long index = eq == std::string::npos ? -1 : std::strtol(item.c_str(), &end, 10);
    // The number must end exactly at the '=', which refuses "1x=2", and "-1=3" fails on its sign.
    // The npos test comes first because `eq` is no usable offset without a '='.
    if (eq == std::string::npos || end != item.c_str() + eq || index < 0) {
      std::cerr << flag << " takes INDEX=VALUE, not \"" << item << "\"\n";
      return false;
    }
    out[int(index)] = std::strtof(item.c_str() + eq + 1, nullptr);
  }
  return true;
}

} // namespace

// Window, device and model are declared in that order because each needs the one before, and they
// are destroyed in reverse, the model first. Past option parsing, exit code 2 means a bad
// assignment, an unknown file ending or a refused setting; 1 means SDL, the window, loading or
// writing the PNG failed.
int main(int argc, char** argv) {
  CLI::App app{"modelview: show a model file's contents and draw it"};
  std::string file, screenshot;
  bool info = false, headless = false, windowed = false;
  modelview::ViewSettings settings;
  std::vector<std::string> controllers, blends;
  app.add_option("FILE", file, "the model (.mdl) or mesh (.x) file")->required()->type_name("");
  app.add_flag("--info", info, "print bones, controllers, sequences, textures, skins, body parts, attachments, groups");
  app.add_option("--sequence", settings.sequence, "play the sequence with this label")->type_name("LABEL");
  app.add_option("--frame", settings.frame, "hold this frame instead of playing")->type_name("N");
  app.add_option("--controller", controllers, "set a bone controller: INDEX=DEGREES (index 4 is the mouth)")
      ->type_name("INDEX=DEGREES");
  app.add_option("--blend", blends, "set a blend: INDEX=VALUE")->type_name("INDEX=VALUE");
  app.add_option("--skin", settings.skin, "skin family")->type_name("N");
  app.add_option("--body", settings.body, "body group number")->type_name("N");
  app.add_option("--screenshot", screenshot, "draw one frame into this PNG and stop")->type_name("FILE");
  app.add_flag("--headless", headless, "draw offscreen (no display needed)");
  app.add_flag("--windowed", windowed, "a window instead of full screen");
  platform::addManOptionsFlag(app);
  CLI11_PARSE(app, argc, argv);
  if (!parseAssignments(controllers, settings.controllers, "--controller") ||
      !parseAssignments(blends, settings.blends, "--blend"))
    return 2;

  // Only --info without --headless or --screenshot runs with no window at all.
  const bool draws = !screenshot.empty() || !info || headless;
  // Must precede SDL_Init, which picks the video driver; the final 1 overrides a value already in
  // the environment.
  if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (draws && SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "modelview: " << SDL_GetError() << "\n";
    return 1;
  }
  std::unique_ptr<platform::GameWindow> window;
  if (draws) {
    platform::WindowConfig config{"modelview " + file, 800, 600, windowed || headless, 800, 600};
    std::string error;
    window = platform::GameWindow::open(config, error);
    if (!window) {
      std::cerr << "modelview: " << error << "\n";
      return 1;
    }
  }
  // Loading makes textures, so it needs the device (a null one without a window).
  nibbla_platform::Device device(window != nullptr);
  device.setBackBufferSize(800, 600);
  std::string error;
  std::unique_ptr<modelview::ViewerModel> model;
  // Two kinds of failure: a file that cannot be loaded throws, an ending without a loader returns
  // null with `error` set.
  try {
    model = modelview::openViewerModel(file, device, error);
  } catch (const nibbla::XMeshLoadError& e) {
    std::cerr << e.what() << "\n" << e.reason() << "\n";
    return 1;
  } catch (const std::runtime_error& e) {
    std::cerr << "modelview: " << e.what() << "\n";
    return 1;
  }
  if (!model) {
    std::cerr << error << "\n";
    return 2;
  }
  // Printed before the settings are applied, so the summary appears even when one of them is
  // refused.
  if (info) model->printInfo(std::cout);
  if (!model->apply(settings, std::cerr)) return 2;
  if (!window) return 0;

  Orbit orbit;
  // A sphere seen from 2.6 radii spans 2 * asin(1 / 2.6), about 45 degrees, which is the 0.785
  // radian field of view in drawFrame.
  orbit.distance = model->radius() * 2.6f;
  // The model is never advanced on this path, so the picture shows the --frame pose or the start
  // of the sequence. --headless alone draws the frame and discards it.
  if (!screenshot.empty() || headless) {
    drawFrame(*window, device, *model, orbit);
    if (!screenshot.empty()) {
      // Read before any swap, while the back buffer still holds the frame just drawn.
      platform::Image image = window->readBackBuffer();
      if (!platform::writePng(screenshot, image, error)) {
        std::cerr << "modelview: " << screenshot << ": " << error << "\n";
        return 1;
      }
    }
    return 0;
  }

  Uint64 last = SDL_GetTicks64();
  for (bool running = true; running;) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) running = false;
      if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) {
        // A drag of 100 pixels turns the camera by 1 radian, about 57 degrees.
        orbit.yaw -= e.motion.xrel * 0.01f;
        // The limit stays short of pi / 2 (about 1.571), where the line of sight would be parallel
        // to the up vector and the view matrix would have no sideways axis.
        orbit.pitch = std::clamp(orbit.pitch + e.motion.yrel * 0.01f, -1.5f, 1.5f);
      }
      // Each notch multiplies the distance by 0.9, or divides by it the other way: from 2.6 radii
      // to 2.34, or to 2.89.
      if (e.type == SDL_MOUSEWHEEL)
        orbit.distance = std::clamp(orbit.distance * std::pow(0.9f, float(e.wheel.y)), model->radius() * 0.5f,
                                    model->radius() * 20);
    }
    const Uint64 now = SDL_GetTicks64();
    // Milliseconds to seconds: a 16 ms frame advances the model by 0.016.
    model->advance(float(now - last) / 1000.0f);
    last = now;
    drawFrame(*window, device, *model, orbit);
    window->swap();
  }
  return 0;
}
