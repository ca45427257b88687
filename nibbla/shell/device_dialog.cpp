/*
 * Keeps the choices made in the device dialog apart from the shell's own records until they are
 * accepted. The constructor loads the current selection into m_choice, the choose methods change
 * only that, and the lists of names are built on each call. The choices hang together from adapter
 * to device to mode, so picking one higher up reloads those below it. Only apply() writes the
 * result back.
 */
#include "nibbla/shell/device_dialog.h"

#include <algorithm>
#include <cstdio>

namespace nibbla {

using namespace nibbla_platform;

DeviceDialog::DeviceDialog(const std::vector<AdapterRecord>& adapters, int currentAdapter, bool windowed,
                           const Direct3D& d3d)
    : m_adapters(adapters), m_d3d(d3d) {
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp must not get an
  // upper bound below the lower one.
  m_choice.adapter = std::clamp(currentAdapter, 0, std::max(0, static_cast<int>(adapters.size()) - 1));
  if (!adapters.empty()) {
    const AdapterRecord& adapter = adapters[m_choice.adapter];
    m_choice.device = adapter.currentDevice;
    if (m_choice.device >= 0 && m_choice.device < static_cast<int>(adapter.devices.size())) {
      m_choice.mode = device().currentMode;
      m_choice.multiSample = device().multiSample;
    }
  }
  m_choice.windowed = windowed;
  m_initial = m_choice;
}

const DeviceRecord& DeviceDialog::device() const {
  return m_adapters[m_choice.adapter].devices[m_choice.device];
}

std::vector<std::string> DeviceDialog::adapterNames() const {
  std::vector<std::string> names;
  for (const AdapterRecord& a : m_adapters) names.push_back(a.identifier.description);
  return names;
}

std::vector<std::string> DeviceDialog::deviceNames() const {
  std::vector<std::string> names;
  if (m_adapters.empty()) return names;
  for (const DeviceRecord& d : m_adapters[m_choice.adapter].devices) names.push_back(d.description);
  return names;
}

std::vector<std::string> DeviceDialog::modeNames() const {
  std::vector<std::string> names;
  if (m_adapters.empty()) return names;
  for (const ModeRecord& m : device().modes) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld x %ld x %ld", long(m.width), long(m.height), long(formatBits(m.format)));
    names.push_back(text);
  }
  return names;
}

// In a window the desktop's format counts, as in AppShell::buildPresentParameters(), so
// multisampling is checked against the format the device will use.
Format DeviceDialog::checkFormat() const {
  if (m_choice.windowed) return m_adapters[m_choice.adapter].desktop.format;
  const auto& modes = device().modes;
  return m_choice.mode < static_cast<int>(modes.size()) ? modes[m_choice.mode].format : Format::Unknown;
}

// The list depends on the chosen adapter, device, mode and windowed state, so a position in it
// holds only until one of these changes.
std::vector<int> DeviceDialog::multiSampleTypes() const {
  std::vector<int> types;
  if (m_adapters.empty()) return types;
  for (int samples : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
    if (m_d3d.checkMultiSample(m_choice.adapter, device().type, checkFormat(), m_choice.windowed, samples))
      types.push_back(samples);
  return types;
}

std::vector<std::string> DeviceDialog::multiSampleNames() const {
  std::vector<std::string> names;
  for (int samples : multiSampleTypes()) names.push_back(samples == 0 ? "none" : std::to_string(samples) + " samples");
  return names;
}

// With the list 0, 2, 4, a choice of 4 gives index 2. A choice of 3 isn't in it and gives the
// place of 0, here index 0, while m_choice stays as it is.
int DeviceDialog::multiSampleIndex() const {
  const auto types = multiSampleTypes();
  const auto it = std::find(types.begin(), types.end(), m_choice.multiSample);
  if (it != types.end()) return static_cast<int>(it - types.begin());
  const auto none = std::find(types.begin(), types.end(), 0);
  return none != types.end() ? static_cast<int>(none - types.begin()) : 0;
}

bool DeviceDialog::windowedEnabled() const { return !m_adapters.empty() && device().canDoWindowed; }

void DeviceDialog::chooseAdapter(int index) {
  if (index < 0 || index >= static_cast<int>(m_adapters.size())) return;
  m_choice.adapter = index;
  chooseDevice(m_adapters[index].currentDevice);
}

// The mode is reloaded because the old index belongs to another device's list.
void DeviceDialog::chooseDevice(int index) {
  if (index < 0 || index >= static_cast<int>(m_adapters[m_choice.adapter].devices.size())) return;
  m_choice.device = index;
  m_choice.mode = device().currentMode;
  m_choice.windowed = device().windowed;
}

void DeviceDialog::chooseMode(int index) {
  if (index >= 0 && index < static_cast<int>(device().modes.size())) m_choice.mode = index;
}

void DeviceDialog::chooseWindowed(bool windowed) {
  if (windowed && !windowedEnabled()) return;
  m_choice.windowed = windowed;
}

void DeviceDialog::chooseMultiSample(int listIndex) {
  const auto types = multiSampleTypes();
  if (listIndex >= 0 && listIndex < static_cast<int>(types.size())) m_choice.multiSample = types[listIndex];
}

// False means that nothing was written and the caller can keep its device. The windowed state goes
// to both the record and the caller's variable, as both are read when the device is made.
bool DeviceDialog::apply(std::vector<AdapterRecord>& adapters, int& currentAdapter, bool& windowed) const {
  if (!changed() || adapters.empty()) return false;
  currentAdapter = m_choice.adapter;
  AdapterRecord& adapter = adapters[m_choice.adapter];
  adapter.currentDevice = m_choice.device;
  DeviceRecord& device = adapter.devices[m_choice.device];
  device.currentMode = m_choice.mode;
  device.windowed = m_choice.windowed;
  device.multiSample = m_choice.multiSample;
  windowed = m_choice.windowed;
  return true;
}

} // namespace nibbla
