#!/usr/bin/env python3
"""Makes collection_loop.mp4, the fake service's collection video: 144x192, 24 frames at 12 fps
(2 s) of a bouncing ball, MPEG-4 Part 2 video in an MP4 file, drawn by GStreamer's test source. GStreamer is driven through its C
library (no gst-launch binary or Python bindings needed); no H.264 encoder is installed here.

    python3 make_tiny_loop.py [out.mp4]
"""
import ctypes
import os
import sys

out = sys.argv[1] if len(sys.argv) > 1 else "collection_loop.mp4"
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
    ("videotestsrc num-buffers=24 pattern=ball background-color=0xff2a1f5c foreground-color=0xff8b7bff ! video/x-raw,format=I420,width=144,height=192,framerate=12/1 "
     "! avenc_mpeg4 bitrate=200000 ! mp4mux faststart=true ! filesink location=%s" % out).encode(), None)
if not pipeline:
    sys.exit("pipeline could not be built (avenc_mpeg4 / mp4mux missing?)")
gst.gst_element_set_state(pipeline, GST_STATE_PLAYING)
bus = gst.gst_element_get_bus(pipeline)
message = gst.gst_bus_timed_pop_filtered(bus, 10 * 10**9, GST_MESSAGE_EOS | GST_MESSAGE_ERROR)
gst.gst_element_set_state(pipeline, GST_STATE_NULL)
if not message or not os.path.getsize(out):
    sys.exit("no video written")
print("wrote", out)
