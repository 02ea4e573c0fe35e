#!/usr/bin/env python3
"""Makes the onboarding guide's three looping clips (guide-video.mp4, guide-video-2.mp4,
guide-video-3.mp4): 320x352, 30 frames at 12 fps (2.5 s, the last frame runs into the first),
MPEG-4 Part 2 video in an MP4 file, each well under 200 KB.

The frames are drawn here in plain Python (anti-aliased convex polygons over a radial gradient,
in the app's palette) and encoded by GStreamer through its C library (no gst-launch binary or
Python bindings needed; no H.264 encoder is installed on the build machines).

    python3 make_guide_videos.py [out_dir]
"""
import ctypes
import math
import os
import sys
import tempfile

W, H = 320, 352
FPS = 12
FRAMES = 30

BG_CENTER = (0x2A, 0x1F, 0x6B)
BG_EDGE = (0x11, 0x10, 0x15)
ACCENT = (0x6C, 0x55, 0xF4)
ACCENT_LIGHT = (0x8D, 0x7B, 0xFF)
ACCENT_DARK = (0x50, 0x3B, 0xE3)
GOLD = (0xF9, 0xCF, 0x00)
SURFACE = (0x29, 0x28, 0x2F)
BORDER = (0x3D, 0x3C, 0x45)
GREY = (0x96, 0x95, 0x9F)
WHITE = (0xFF, 0xFF, 0xFF)


def background():
    buf = bytearray(W * H * 3)
    cx, cy, r = W * 0.5, H * 0.45, max(W, H) * 0.62
    for y in range(H):
        for x in range(W):
            t = min(1.0, math.hypot(x - cx, y - cy) / r)
            i = (y * W + x) * 3
            for k in range(3):
                buf[i + k] = int(BG_CENTER[k] + (BG_EDGE[k] - BG_CENTER[k]) * t)
    return bytes(buf)


class Canvas:
    def __init__(self, base):
        self.buf = bytearray(base)

    def polygon(self, pts, color, alpha=1.0):
        """A convex polygon (any winding), anti-aliased by its distance to the edges."""
        n = len(pts)
        area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
        if abs(area) < 1e-6:
            return
        s = 1.0 if area > 0 else -1.0
        edges = []
        for i in range(n):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % n]
            a, b = (y0 - y1) * s, (x1 - x0) * s
            length = math.hypot(a, b)
            if length < 1e-9:
                continue
            a, b = a / length, b / length
            edges.append((a, b, -(a * x0 + b * y0)))
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        x_lo, x_hi = max(0, int(min(xs)) - 1), min(W - 1, int(max(xs)) + 1)
        y_lo, y_hi = max(0, int(min(ys)) - 1), min(H - 1, int(max(ys)) + 1)
        buf = self.buf
        cr, cg, cb = color
        for y in range(y_lo, y_hi + 1):
            py = y + 0.5
            row = y * W
            for x in range(x_lo, x_hi + 1):
                px = x + 0.5
                d = 1e9
                for a, b, c in edges:
                    v = a * px + b * py + c
                    if v < d:
                        d = v
                        if d < -0.5:
                            break
                if d <= -0.5:
                    continue
                cov = alpha if d >= 0.5 else alpha * (d + 0.5)
                i = (row + x) * 3
                buf[i] = int(buf[i] + (cr - buf[i]) * cov)
                buf[i + 1] = int(buf[i + 1] + (cg - buf[i + 1]) * cov)
                buf[i + 2] = int(buf[i + 2] + (cb - buf[i + 2]) * cov)

    def circle(self, cx, cy, r, color, alpha=1.0, sides=28):
        self.polygon([(cx + r * math.cos(2 * math.pi * k / sides), cy + r * math.sin(2 * math.pi * k / sides))
                      for k in range(sides)], color, alpha)

    def rect(self, x, y, w, h, color, alpha=1.0):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], color, alpha)

    def line(self, x0, y0, x1, y1, width, color, alpha=1.0):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color, alpha)
        self.circle(x0, y0, width / 2, color, alpha, 12)
        self.circle(x1, y1, width / 2, color, alpha, 12)


def shade(color, light):
    return tuple(max(0, min(255, int(c * light))) for c in color)


def cube_faces(cx, cy, size, yaw, pitch):
    """The visible faces of a cube turned by yaw (about y) and tilted by pitch, far ones first."""
    corners = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    cy_, sy = math.cos(yaw), math.sin(yaw)
    cp, sp = math.cos(pitch), math.sin(pitch)
    moved = []
    for x, y, z in corners:
        x, z = x * cy_ + z * sy, -x * sy + z * cy_
        y, z = y * cp - z * sp, y * sp + z * cp
        moved.append((x, y, z))
    light = (-0.4, -0.8, -0.45)
    out = []
    for f in faces:
        p = [moved[i] for i in f]
        ux, uy, uz = (p[1][k] - p[0][k] for k in range(3))
        vx, vy, vz = (p[2][k] - p[0][k] for k in range(3))
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        ln = math.sqrt(nx * nx + ny * ny + nz * nz)
        nx, ny, nz = nx / ln, ny / ln, nz / ln
        # Outward normal: away from the centre.
        mx, my, mz = (sum(q[k] for q in p) / 4 for k in range(3))
        if nx * mx + ny * my + nz * mz < 0:
            nx, ny, nz = -nx, -ny, -nz
        if nz > -0.02:  # facing away from the viewer (who looks along +z from -z)
            continue
        lit = 0.55 + 0.6 * max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
        out.append((mz, [(cx + q[0] * size, cy + q[1] * size) for q in p], lit))
    out.sort(key=lambda t: -t[0])
    return [(pts, lit) for _, pts, lit in out]


def scene_one(t, base):
    """A photo card turns into a spinning model."""
    c = Canvas(base)
    phase = t * 2 * math.pi
    c.circle(W * 0.5, H * 0.47, 118 + 6 * math.sin(phase), ACCENT, 0.16, 48)
    # The photo, small and tilted, lower left.
    card = [(40, 232), (112, 220), (124, 306), (52, 318)]
    c.polygon(card, SURFACE)
    c.polygon([(48, 240), (106, 230), (114, 288), (56, 298)], (0x1D, 0x1C, 0x23))
    c.circle(96, 248, 8, GOLD)
    c.polygon([(58, 292), (78, 262), (92, 278), (112, 286)], ACCENT)
    # Rays from the photo to the model, running along.
    for k in range(3):
        u = (t + k / 3.0) % 1.0
        x, y = 120 + u * 50, 250 - u * 46
        c.circle(x, y, 3.2, ACCENT_LIGHT, 1.0 - u)
    # The model: a quarter turn per loop looks seamless on a cube.
    yaw = math.pi / 4 + t * math.pi / 2
    bob = 6 * math.sin(phase)
    for pts, lit in cube_faces(W * 0.56, H * 0.40 + bob, 62, yaw, 0.5):
        c.polygon(pts, shade(ACCENT, lit))
    # Sparkles.
    for k, (sx, sy) in enumerate([(250, 82), (86, 110), (268, 230)]):
        a = 0.5 + 0.5 * math.sin(phase + k * 2.1)
        c.polygon([(sx, sy - 9 * a), (sx + 3, sy), (sx, sy + 9 * a), (sx - 3, sy)], WHITE, a)
        c.polygon([(sx - 9 * a, sy), (sx, sy - 3), (sx + 9 * a, sy), (sx, sy + 3)], WHITE, a)
    return c.buf


def scene_two(t, base):
    """A figure with its rig lines waves and steps."""
    c = Canvas(base)
    phase = t * 2 * math.pi
    cx, ground = W * 0.5, H * 0.80
    c.polygon([(cx - 90, ground), (cx + 90, ground), (cx + 70, ground + 14), (cx - 70, ground + 14)], SURFACE)
    bounce = 5 * abs(math.sin(phase))
    hip = (cx, ground - 96 - bounce)
    neck = (cx, hip[1] - 86)
    head = (cx, neck[1] - 30)
    swing = 0.45 * math.sin(phase)
    # Legs.
    for side in (-1, 1):
        a = side * swing * 0.6
        knee = (hip[0] + 12 * side + 44 * math.sin(a), hip[1] + 46 * math.cos(a))
        foot = (knee[0] + 44 * math.sin(a * 0.4), knee[1] + 46 * math.cos(a * 0.4))
        c.line(hip[0] + 12 * side, hip[1], knee[0], knee[1], 22, ACCENT_DARK)
        c.line(knee[0], knee[1], foot[0], foot[1], 20, ACCENT_DARK)
    # Body and head.
    c.polygon([(cx - 34, neck[1]), (cx + 34, neck[1]), (cx + 26, hip[1] + 6), (cx - 26, hip[1] + 6)], ACCENT)
    c.circle(head[0], head[1], 26, ACCENT_LIGHT)
    # Arms: the right one waves above the head, the left swings.
    shoulder_l, shoulder_r = (cx - 36, neck[1] + 10), (cx + 36, neck[1] + 10)
    la = 0.25 - swing * 0.5
    elbow_l = (shoulder_l[0] - 40 * math.sin(la + 0.3), shoulder_l[1] + 40 * math.cos(la + 0.3))
    hand_l = (elbow_l[0] - 36 * math.sin(la), elbow_l[1] + 36 * math.cos(la))
    wave = 0.5 * math.sin(phase * 2)
    elbow_r = (shoulder_r[0] + 40 * math.cos(-0.7), shoulder_r[1] + 40 * math.sin(-0.7))
    hand_r = (elbow_r[0] + 38 * math.cos(-1.45 + wave), elbow_r[1] + 38 * math.sin(-1.45 + wave))
    for a0, a1, a2 in ((shoulder_l, elbow_l, hand_l), (shoulder_r, elbow_r, hand_r)):
        c.line(a0[0], a0[1], a1[0], a1[1], 18, ACCENT)
        c.line(a1[0], a1[1], a2[0], a2[1], 16, ACCENT)
    # The rig: bones and joints over the figure.
    bones = [(head, neck), (neck, hip), (shoulder_l, elbow_l), (elbow_l, hand_l),
             (shoulder_r, elbow_r), (elbow_r, hand_r), (neck, shoulder_l), (neck, shoulder_r)]
    for p0, p1 in bones:
        c.line(p0[0], p0[1], p1[0], p1[1], 3, GOLD, 0.9)
    for p in (head, neck, hip, shoulder_l, shoulder_r, elbow_l, elbow_r, hand_l, hand_r):
        c.circle(p[0], p[1], 5, WHITE)
    return c.buf


def scene_three(t, base):
    """Models on a ground, framed by a camera that takes a photo."""
    c = Canvas(base)
    phase = t * 2 * math.pi
    # The ground in perspective, with grid lines.
    top, bottom = H * 0.58, H * 0.90
    c.polygon([(W * 0.26, top), (W * 0.74, top), (W * 0.98, bottom), (W * 0.02, bottom)], SURFACE)
    for k in range(1, 5):
        u = k / 5.0
        y = top + (bottom - top) * u
        half = W * (0.24 + 0.24 * u)
        c.line(W * 0.5 - half, y, W * 0.5 + half, y, 1.5, BORDER)
        xt, xb = W * (0.26 + 0.48 * u), W * (0.02 + 0.96 * u)
        c.line(xt, top, xb, bottom, 1.5, BORDER)
    # Three models, each bobbing a little, one turning.
    for pts, lit in cube_faces(W * 0.30, H * 0.60 - 6 * abs(math.sin(phase)), 30, math.pi / 4 + t * math.pi / 2, 0.5):
        c.polygon(pts, shade(ACCENT, lit))
    px, py = W * 0.52, H * 0.66 - 6 * abs(math.sin(phase + 2.1))
    c.polygon([(px, py - 70), (px + 38, py), (px, py + 14)], ACCENT_LIGHT)
    c.polygon([(px, py - 70), (px, py + 14), (px - 38, py)], ACCENT_DARK)
    sx, sy = W * 0.74, H * 0.60 - 6 * abs(math.sin(phase + 4.2))
    c.circle(sx, sy, 30, GOLD)
    c.circle(sx - 9, sy - 10, 10, WHITE, 0.45)
    # The camera frame: corners that close in, then a flash.
    inset = 18 + 10 * (0.5 - 0.5 * math.cos(phase))
    x0, y0, x1, y1 = inset, 44 + inset, W - inset, H - 20 - inset
    arm = 34
    for (ax, ay, dx, dy) in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        c.line(ax, ay, ax + dx * arm, ay, 5, WHITE)
        c.line(ax, ay, ax, ay + dy * arm, 5, WHITE)
    flash = max(0.0, 1.0 - abs(t - 0.5) * 12)
    if flash > 0:
        c.rect(0, 0, W, H, WHITE, 0.55 * flash)
    return c.buf


def encode(raw_path, out):
    gst = ctypes.CDLL("libgstreamer-1.0.so.0")
    gst.gst_init(None, None)
    gst.gst_parse_launch.restype = ctypes.c_void_p
    gst.gst_parse_launch.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    gst.gst_element_set_state.argtypes = [ctypes.c_void_p, ctypes.c_int]
    gst.gst_element_get_bus.restype = ctypes.c_void_p
    gst.gst_element_get_bus.argtypes = [ctypes.c_void_p]
    gst.gst_bus_timed_pop_filtered.restype = ctypes.c_void_p
    gst.gst_bus_timed_pop_filtered.argtypes = [ctypes.c_void_p, ctypes.c_uint64, ctypes.c_int]
    gst.gst_object_unref.argtypes = [ctypes.c_void_p]
    pipeline = gst.gst_parse_launch(
        ("filesrc location=%s ! rawvideoparse width=%d height=%d format=rgb framerate=%d/1 "
         "! videoconvert ! video/x-raw,format=I420 ! avenc_mpeg4 pass=quant quantizer=3 gop-size=%d "
         "! mp4mux faststart=true ! filesink location=%s" % (raw_path, W, H, FPS, FRAMES, out)).encode(), None)
    if not pipeline:
        sys.exit("pipeline could not be built (rawvideoparse / avenc_mpeg4 / mp4mux missing?)")
    gst.gst_element_set_state(pipeline, 4)  # PLAYING
    bus = gst.gst_element_get_bus(pipeline)
    message = gst.gst_bus_timed_pop_filtered(bus, 60 * 10**9, (1 << 0) | (1 << 1))  # EOS | ERROR
    gst.gst_element_set_state(pipeline, 1)  # NULL
    gst.gst_object_unref(bus)
    gst.gst_object_unref(pipeline)
    if not message or not os.path.exists(out) or not os.path.getsize(out):
        sys.exit("no video written: " + out)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    base = background()
    for name, scene in (("guide-video.mp4", scene_one), ("guide-video-2.mp4", scene_two),
                        ("guide-video-3.mp4", scene_three)):
        with tempfile.NamedTemporaryFile(suffix=".rgb", delete=False) as raw:
            for f in range(FRAMES):
                raw.write(scene(f / FRAMES, base))
            raw_path = raw.name
        out = os.path.join(out_dir, name)
        try:
            encode(raw_path, out)
        finally:
            os.unlink(raw_path)
        print("wrote %s (%d bytes)" % (out, os.path.getsize(out)))


if __name__ == "__main__":
    main()
