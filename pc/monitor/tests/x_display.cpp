/*
 * Runs a private X server as a child process and acts on the windows of other programs through a
 * single client connection to it. The constructor forks the server, waits on a pipe for the
 * display number it picked, and opens the connection that the other calls share. WindowOf turns a
 * process id into the window id that the remaining calls take. Calls that change or message a
 * window end with XSync, so the server has handled the request by the time they return. The
 * destructor disconnects first, then stops and reaps the server.
 */
#include "x_display.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace monitor::testing {
namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";

Display* X(void* display) { return static_cast<Display*>(display); }

// Reads the display number that Xvfb writes to `fd` once it is ready.
std::string ReadDisplayNumber(int fd) {
  // Ends at the newline or at end of file. A server that exits before writing closes its end of
  // the pipe, so the result is empty, which the constructor takes as a failed start.
  std::string number;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

std::optional<long> WindowPid(Display* display, Window window) {
  // With True the atom is looked up but not created: None means no client has named this property
  // yet, so no window can carry it.
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::optional<long> pid;
  // Xlib delivers items of format 32 as an array of long, even where long has 64 bits, hence the
  // cast. An absent property or one of another type gives a count of 0.
  if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
  XFree(data);
  return pid;
}

}  // namespace

void Screenshot::SavePpm(const std::string& path) const {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << width << " " << height << "\n255\n";
  for (std::uint32_t p : pixels) {
    // Each cast keeps the low eight bits: 0x123456 is written as 0x12, 0x34, 0x56.
    char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    file.write(rgb, 3);
  }
}

bool VirtualDisplay::Available() { return access(kServer, X_OK) == 0; }

VirtualDisplay::VirtualDisplay(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("no pipe");
  std::string fd = std::to_string(ready[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // argv points into these strings, so they must stay unchanged until execv. With -displayfd the
  // server chooses a free display number itself and reports it on that descriptor.
  std::vector<std::string> args = {kServer, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The server dies with the test, even when the test itself is killed.
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(ready[0]);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    execv(kServer, argv.data());
    // Not exit(), which would run the test's exit handlers and flush its copied output buffers a
    // second time.
    _exit(127);
  }
  int error = server_ < 0 ? errno : 0;
  // While the parent held a write end too, ReadDisplayNumber would wait forever on a server that
  // died silently.
  close(ready[1]);
  if (error != 0) throw std::runtime_error("cannot start Xvfb");
  std::string number = ReadDisplayNumber(ready[0]);
  close(ready[0]);
  name_ = ":" + number;
  display_ = number.empty() ? nullptr : XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("Xvfb did not come up");
}

VirtualDisplay::~VirtualDisplay() {
  if (display_) XCloseDisplay(X(display_));
  // The check matters: kill with a pid of -1 would signal every process this user may signal.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::optional<unsigned long> VirtualDisplay::WindowOf(pid_t pid, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  Display* display = X(display_);
  // The window list is scanned at least once, even for 0 seconds, and then about every 20 ms until
  // the deadline. Only direct children of the root are examined.
  do {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<unsigned long> found;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // A window that is created but not yet mapped is passed over, so the caller gets one that
        // can be focused and captured.
        if (WindowPid(display, children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return std::nullopt;
}

// Searches the root's children instead of querying the window itself: a request on a destroyed
// window raises an X error, and Xlib's default handler ends the process.
bool VirtualDisplay::Exists(unsigned long window) {
  Display* display = X(display_);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) found = found || children[i] == window;
    if (children) XFree(children);
  }
  return found;
}

void VirtualDisplay::Size(unsigned long window, int& width, int& height) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(X(display_), window, &attributes);
  width = attributes.width;
  height = attributes.height;
}

void VirtualDisplay::Resize(unsigned long window, int width, int height) {
  XResizeWindow(X(display_), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(X(display_), False);
}

void VirtualDisplay::Focus(unsigned long window) {
  XSetInputFocus(X(display_), window, RevertToParent, CurrentTime);
  XSync(X(display_), False);
}

void VirtualDisplay::Close(unsigned long window) {
  Display* display = X(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With NoEventMask the event goes to the client that created the window. That program decides
  // what to do, so Exists may still be true right after this call.
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

Screenshot VirtualDisplay::Capture(unsigned long window) {
  Screenshot shot;
  Size(window, shot.width, shot.height);
  XImage* image = XGetImage(X(display_), window, 0, 0, static_cast<unsigned>(shot.width),
                            static_cast<unsigned>(shot.height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window");
  shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // Row by row: at a width of 640, pixel (3, 2) lands at index 1283. The mask drops whatever a
      // 32-bit pixel holds above its colour.
      shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return shot;
}

}  // namespace monitor::testing
