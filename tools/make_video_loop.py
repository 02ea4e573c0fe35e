#!/usr/bin/env python3
"""Makes a small looping test clip: a bouncing ball drawn by GStreamer's test source, MPEG-4
Part 2 video at 12 fps in an MP4 file. GStreamer is driven through its C library (no
gst-launch binary or Python bindings needed); no H.264 encoder is installed here.

    python3 tools/make_video_loop.py [--size WxH] [--frames N] [--background ARGB]
                                     [--foreground ARGB] out.mp4

The committed clips were made with:
    tests/fixtures/videos/tiny_loop.mp4 and tools/fake_service/files/anim_preview.mp4:
        --size 96x64 --frames 6
    tools/fake_service/videos/collection_loop.mp4:
        --size 144x192 --frames 24 --background 0xff2a1f5c --foreground 0xff8b7bff
"""
import argparse
import ctypes
import os
import re
import sys

parser = argparse.ArgumentParser(description="Makes a small looping MPEG-4 test clip.")
parser.add_argument("out")
parser.add_argument("--size", default="96x64", help="WIDTHxHEIGHT (default 96x64)")
parser.add_argument("--frames", type=int, default=6, help="frame count at 12 fps (default 6)")
parser.add_argument("--background", help="ball background colour, 0xAARRGGBB (source default if unset)")
parser.add_argument("--foreground", help="ball colour, 0xAARRGGBB (source default if unset)")
args = parser.parse_args()

size = re.fullmatch(r"(\d+)x(\d+)", args.size)
if not size or args.frames < 1:
    sys.exit("bad --size or --frames")
colour = re.compile(r"0x[0-9a-fA-F]{8}")
for value in (args.background, args.foreground):
    if value is not None and not colour.fullmatch(value):
        sys.exit("colours are 0xAARRGGBB")
if '"' in args.out or "!" in args.out:
    sys.exit("unsupported characters in the output path")

source = "videotestsrc num-buffers=%d pattern=ball" % args.frames
if args.background:
    source += " background-color=" + args.background
if args.foreground:
    source += " foreground-color=" + args.foreground

gst = ctypes.CDLL("libgstreamer-1.0.so.0")
gst.gst_init(None, None)
gst.gst_parse_launch.restype = ctypes.c_void_p
gst.gst_parse_launch.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
gst.gst_element_set_state.argtypes = [ctypes.c_void_p, ctypes.c_int]
gst.gst_element_get_bus.restype = ctypes.c_void_p
gst.gst_element_get_bus.argtypes = [ctypes.c_void_p]
gst.gst_bus_timed_pop_filtered.restype = ctypes.c_void_p
gst.gst_bus_timed_pop_filtered.argtypes = [ctypes.c_void_p, ctypes.c_uint64, ctypes.c_int]

GST_STATE_NULL, GST_STATE_PLAYING = 1, 4
GST_MESSAGE_EOS, GST_MESSAGE_ERROR = 1 << 0, 1 << 1

pipeline = gst.gst_parse_launch(
    ("%s ! video/x-raw,format=I420,width=%s,height=%s,framerate=12/1 "
     "! avenc_mpeg4 bitrate=200000 ! mp4mux faststart=true ! filesink location=\"%s\""
     % (source, size.group(1), size.group(2), args.out)).encode(), None)
if not pipeline:
    sys.exit("pipeline could not be built (avenc_mpeg4 / mp4mux missing?)")
gst.gst_element_set_state(pipeline, GST_STATE_PLAYING)
bus = gst.gst_element_get_bus(pipeline)
message = gst.gst_bus_timed_pop_filtered(bus, 10 * 10**9, GST_MESSAGE_EOS | GST_MESSAGE_ERROR)
gst.gst_element_set_state(pipeline, GST_STATE_NULL)
if not message or not os.path.exists(args.out) or not os.path.getsize(args.out):
    sys.exit("no video written")
print("wrote", args.out)
