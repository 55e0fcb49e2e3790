"""A desktop for driving the real program: an Xvfb server with the openbox window manager, the
program started in a fresh program folder of its own, its windows found by title and driven by
keys and clicks through xdotool, and screenshots through ImageMagick's import."""

import os
import re
import select
import shutil
import signal
import subprocess
import time


class WalkFailure(Exception):
    pass


_started = []


def stop_every_desktop():
    """Ends every program and desktop started, as a run stopped from outside must."""
    for desk in list(_started):
        if desk.program:
            desk.program.stop()
        desk.stop()


def _kill_group(process, grace=5.0):
    """Ends a process started in a session of its own, with everything it started."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def _cpu_and_running(pids):
    """The CPU time in nanoseconds that every thread of the processes used so far, and whether one
    of them is running, waiting for a core or waiting for the disk."""
    used = 0
    running = False
    for pid in pids:
        try:
            threads = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for thread in threads:
            try:
                with open(f"/proc/{pid}/task/{thread}/schedstat") as handle:
                    used += int(handle.read().split()[0])
                with open(f"/proc/{pid}/task/{thread}/stat") as handle:
                    state = handle.read().rsplit(")", 1)[1].split()[0]
            except (OSError, ValueError, IndexError):
                continue
            running = running or state in ("R", "D")
    return used, running


class Window:
    def __init__(self, desk, wid, title):
        self.desk = desk
        self.id = wid
        self.title = title

    def size(self):
        """The client area's width and height in pixels."""
        out = self.desk.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, x, y, button=1):
        """Clicks at a point of the client area, in pixels from its top-left corner."""
        self.desk.xdotool("mousemove", "--window", self.id, str(int(x)), str(int(y)))
        self.desk.xdotool("click", str(button))

    def geometry(self):
        """The window's place on the screen and its size: x, y, width, height."""
        out = self.desk.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def drag(self, start, by, steps=10):
        """Presses the left button at a point of the client area, moves the pointer by (dx, dy)
        in steps, as a hand does, and lets go."""
        self.desk.xdotool("mousemove", "--window", self.id, str(int(start[0])), str(int(start[1])))
        self.desk.xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            self.desk.xdotool("mousemove_relative", "--", str(int(by[0] / steps)), str(int(by[1] / steps)))
            self.desk.settle(quiet=0.03, timeout=0.5)
        self.desk.xdotool("mouseup", "1")

    def click_template(self, x, y, template_width, template_height):
        """Clicks at a point given in the units of the window's template: the dialog is laid out
        from the template at one scale across and one down, so the point scales with the size."""
        width, height = self.size()
        self.click(x * width / template_width, y * height / template_height)

    def activate(self):
        self.desk.xdotool("windowactivate", "--sync", self.id)

    def key(self, *keys):
        self.activate()
        self.desk.xdotool("key", "--delay", "80", *keys)

    def type(self, text):
        self.activate()
        self.desk.xdotool("type", "--delay", "40", text)

    def is_open(self, untitled=False):
        return self.id in self.desk.windows(untitled)

    def __repr__(self):
        return f'"{self.title}"'


class Desktop:
    """An X server of a given size with openbox on it. Every process it starts runs in a session
    of its own and is ended by stop(), whatever happened before."""

    def __init__(self, width, height, folder):
        self.width = width
        self.height = height
        self.folder = folder
        self.xvfb = None
        self.wm = None
        self.env = None
        self.logs = []
        self.program = None

    def _log(self, name):
        handle = open(os.path.join(self.folder, name), "w")
        self.logs.append(handle)
        return handle

    def start(self):
        _started.append(self)
        os.makedirs(self.folder, exist_ok=True)
        read_end, write_end = os.pipe()
        log = self._log("xvfb.log")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                os.close(read_end)
                raise WalkFailure("Xvfb did not start (see xvfb.log)")
            chunk = os.read(read_end, 64)
            if not chunk:
                os.close(read_end)
                raise WalkFailure("Xvfb ended at its start (see xvfb.log)")
            number += chunk
        os.close(read_end)
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=self._log("openbox.log"),
                                   stderr=subprocess.STDOUT, start_new_session=True)
        # The window manager is up once it says how many desktops there are.
        deadline = time.monotonic() + 30
        while True:
            result = subprocess.run(["xdotool", "get_num_desktops"], env=self.env, capture_output=True, text=True)
            if result.returncode == 0 and result.stdout.strip() not in ("", "0"):
                break
            if self.wm.poll() is not None or time.monotonic() > deadline:
                raise WalkFailure("openbox did not start (see openbox.log)")
            time.sleep(0.05)

    def settle(self, quiet=0.2, timeout=3.0):
        """Waits until the program, the window manager and the X server have all been idle for a
        while: whatever the last key or click set going (a window drawn, a list filled, a message
        shown) has then happened, and the program waits for the user again. Idle means no thread
        of theirs ran or waited for a core or the disk, so a loaded machine only makes the wait
        longer. A window that keeps drawing itself never goes quiet: it is given the timeout,
        well above the fixed pauses this wait replaced. Returns whether it went quiet."""
        pids = [p.pid for p in (self.program.process if self.program else None, self.wm, self.xvfb) if p]
        deadline = time.monotonic() + timeout
        used, _ = _cpu_and_running(pids)
        quiet_since = time.monotonic()
        while True:
            time.sleep(0.03)
            now_used, running = _cpu_and_running(pids)
            now = time.monotonic()
            if running or now_used != used:
                used, quiet_since = now_used, now
            elif now - quiet_since >= quiet:
                return True
            if now > deadline:
                return False

    def stop(self):
        _kill_group(self.wm)
        _kill_group(self.xvfb)
        for handle in self.logs:
            handle.close()
        self.logs = []

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise WalkFailure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self, untitled=False):
        """The visible top-level windows that have a title (with untitled, those without one too):
        id to title."""
        ids = self.xdotool("search", "--onlyvisible", "--class" if untitled else "--name", ".", check=False).split()
        found = {}
        for wid in ids:
            result = subprocess.run(["xdotool", "getwindowname", wid], env=self.env, capture_output=True, text=True)
            if result.returncode == 0 and (untitled or result.stdout.strip()):
                found[wid] = result.stdout.rstrip("\n")
        return found

    def find(self, title):
        """The visible window whose title matches the pattern whole, or None."""
        pattern = re.compile(title)
        for wid, name in self.windows().items():
            if pattern.fullmatch(name):
                return Window(self, wid, name)
        return None

    def wait_window(self, title, timeout=60, program=None):
        deadline = time.monotonic() + timeout
        while True:
            window = self.find(title)
            if window:
                # Let it draw and take the focus before anyone types into it.
                self.settle(timeout=1.5)
                return window
            if program is not None:
                program.check_running()
            if time.monotonic() > deadline:
                raise WalkFailure(f"no window titled /{title}/ within {timeout} s; open: "
                                  f"{sorted(self.windows().values())}")
            time.sleep(0.05)

    def wait_new_window(self, before, timeout=30, program=None, untitled=False):
        """A titled window (with untitled, any window) that was not open when before (windows()
        with the same untitled) was taken."""
        deadline = time.monotonic() + timeout
        while True:
            for wid, name in self.windows(untitled).items():
                if wid not in before:
                    self.settle(timeout=1.5)
                    return Window(self, wid, name)
            if program is not None:
                program.check_running()
            if time.monotonic() > deadline:
                raise WalkFailure(f"no new window within {timeout} s; open: {sorted(self.windows().values())}")
            time.sleep(0.05)

    def wait_closed(self, window, timeout=30, untitled=False):
        deadline = time.monotonic() + timeout
        while window.is_open(untitled):
            if time.monotonic() > deadline:
                raise WalkFailure(f"{window} is still open after {timeout} s")
            time.sleep(0.05)

    def screenshot(self, path, window="root"):
        """A PNG of the screen (or of one window). A window unmapped while it is read fails the
        read: it is taken again once things are quiet."""
        for attempt in range(3):
            result = subprocess.run(["import", "-window", window, path], env=self.env, capture_output=True,
                                    timeout=60)
            if result.returncode == 0:
                return path
            self.settle()
        raise WalkFailure(f"no screenshot {os.path.basename(path)}: {result.stderr.decode(errors='replace').strip()}")


class Program:
    """The tillora executable in a fresh program folder of its own (its data folder tlr/ inside),
    started on a desktop with default settings."""

    def __init__(self, executable, folder, desk):
        self.executable = executable
        self.folder = folder
        self.desk = desk
        self.process = None
        self.log_path = os.path.join(folder, "program.log")
        self.log = None

    def start(self):
        if os.path.exists(self.folder):
            shutil.rmtree(self.folder)
        os.makedirs(self.folder)
        # The program keeps its settings beside itself: a link of its own in the fresh folder.
        program = os.path.join(self.folder, "tillora")
        try:
            os.link(self.executable, program)
        except OSError:
            shutil.copy2(self.executable, program)
        os.makedirs(os.path.join(self.folder, "runtime"), mode=0o700)
        self.launch("w")

    def restart(self):
        """Starts the program again on the folder it left, as the shop does the next day."""
        if self.process and self.process.poll() is None:
            raise WalkFailure("the program is still running")
        if self.log:
            self.log.close()
        self.launch("a")

    def launch(self, mode):
        env = dict(self.desk.env)
        # Numbers are typed and read in one format whatever the machine's locale.
        env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=os.path.join(self.folder, "runtime"),
                   ASAN_OPTIONS="detect_leaks=0", LC_ALL="C.UTF-8")
        self.log = open(self.log_path, mode)
        self.process = subprocess.Popen([os.path.join(self.folder, "tillora")], cwd=self.folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        self.desk.program = self

    def check_running(self):
        if self.process.poll() is not None:
            raise WalkFailure(f"the program ended with {self.process.returncode}; its output:\n{self.output()}")

    def output(self):
        with open(self.log_path, errors="replace") as handle:
            return handle.read()[-4000:]

    def sanitizer_report(self):
        """Whether the sanitizers reported a fault of the program."""
        with open(self.log_path, errors="replace") as handle:
            text = handle.read()
        return "Sanitizer" in text or "runtime error:" in text

    def cpu_share(self, seconds=2.0):
        """The share of one core the program used over the next few seconds."""
        ticks = os.sysconf("SC_CLK_TCK")

        def used():
            with open(f"/proc/{self.process.pid}/stat") as handle:
                fields = handle.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime and stime

        start_used, start = used(), time.monotonic()
        time.sleep(seconds)
        return (used() - start_used) / ticks / (time.monotonic() - start)

    def wait_exit(self, timeout=60):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WalkFailure(f"the program did not end within {timeout} s")

    def stop(self):
        _kill_group(self.process)
        if self.log:
            self.log.close()
            self.log = None
