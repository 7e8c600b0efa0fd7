#!/usr/bin/env python3
# xvfb_play.py - plays the kept solutions of a level set through the real
# game with real key presses, for looking at the levels being solved.
#
# Start the game on an X display (for example Xvfb :57), bring it to the
# first level of the chosen set, then run
#
#   DISPLAY=:57 tools/levels/xvfb_play.py easy 001 003 008 015 023
#
# Key events go to the X server through XTEST on an absolute schedule taken
# from levels/NNN-set.keys, and screenshots land in $SHOTS (default /tmp),
# at frame 120, half way, at the end and at any frames in $SHOT_FRAMES.
# The schedule runs a little slower than the game (FPS, default 58): a late
# key only makes the hero wait at rest, an early one is lost. A press of
# Space and a held Up or Down also get a little extra time, since the game
# may still be finishing the step before them.
import ctypes
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHOTS = os.environ.get('SHOTS', '/tmp')
FPS = float(os.environ.get('FPS', '58'))
NAMES = {'Left': 'Left', 'Right': 'Right', 'Up': 'Up', 'Down': 'Down', 'Space': 'space'}

x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
xtst = ctypes.cdll.LoadLibrary('libXtst.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
display = ctypes.c_void_p(x11.XOpenDisplay(os.environ.get('DISPLAY', ':0').encode()))
if not display:
    sys.exit('cannot open the display')


def send(key, down):
    code = x11.XKeysymToKeycode(display, ctypes.c_ulong(x11.XStringToKeysym(key.encode())))
    xtst.XTestFakeKeyEvent(display, code, 1 if down else 0, 0)
    x11.XFlush(display)


def shot(path):
    subprocess.Popen(['import', '-window', 'root', path])


def load(path):
    events = []
    for line in open(path):
        words = line.split('#')[0].split()
        if len(words) == 3:
            events.append((int(words[0]), words[1], words[2]))
    return events


def main():
    if len(sys.argv) < 3:
        sys.exit('usage: xvfb_play.py easy|standard NNN [NNN ...]')
    level_set, numbers = sys.argv[1], sys.argv[2:]
    order = {'release': 0, 'hold': 1, 'press': 2, 'shot': 3}
    t0 = time.monotonic() + 0.2
    for number in numbers:
        name = f'{number}-{level_set}'
        events = load(os.path.join(ROOT, 'levels', name + '.keys'))
        last = events[-1][0]
        shots = {120: 'start', events[len(events) // 2][0]: 'middle'}
        # More pictures at chosen frames: SHOT_FRAMES=200,300
        for f in filter(None, os.environ.get('SHOT_FRAMES', '').split(',')):
            shots[int(f)] = f'frame{int(f):04d}'
        # Within one frame: releases, then holds, then presses.
        timeline = sorted([(f, 'shot', n) for f, n in shots.items()] + events,
                          key=lambda t: (t[0], order[t[2] if t[1] != 'shot' else 'shot']))
        shift = 0.0
        for frame, key, what in timeline:
            due = t0 + shift + frame / FPS
            if key in ('Up', 'Down') and what == 'hold':
                shift += 0.15
                due += 0.15
            if key == 'Space':
                shift += 0.15
                due += 0.18
            wait = due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            if key == 'shot':
                shot(os.path.join(SHOTS, f'{name}-{what}.png'))
            elif what == 'press':
                send(NAMES[key], True)
                send(NAMES[key], False)
            else:
                send(NAMES[key], what == 'hold')
        # The door is a walk or a fall after the last key; then the 6.4 s
        # celebration before the next level starts.
        time.sleep(max(0.0, t0 + shift + last / FPS + 1.0 - time.monotonic()))
        shot(os.path.join(SHOTS, f'{name}-end.png'))
        t0 += shift + last / FPS + 1.5 + 6.4 + 1.0


if __name__ == '__main__':
    main()
