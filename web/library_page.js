// library_page.js - replacements for three of emscripten's JavaScript library
// functions that SDL calls, linked with --js-library after the system's own.
//
// The device pixel ratio SDL sizes the canvas by: the screen's own, but never
// more than gives the game's picture (letterboxed in the canvas) twice its
// 1024 x 768 pixels in each direction. The game scales one 1024 x 768 back
// buffer into the canvas, so more pixels than that add nothing a player can
// see, while a 4K screen at ratio 2 would otherwise get a 7680 x 4255 buffer
// to fill every frame. Page.js reads the same rule (Module.frostwickPixelRatio).
//
// The framebuffer status check: SDL's WebGL renderer asks for it each time
// it switches drawing to the off-screen back buffer, twice a frame. In a
// browser the answer is a round trip to the GPU process that waits for every
// command sent before it, so the page stood still there until the last frame
// had been drawn. A framebuffer's status changes only when something else
// is attached to it: the first check of each attachment goes to WebGL, later
// ones are answered from what it said.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    if (Module.frostwickPixelRatio) return Module.frostwickPixelRatio();
    return window.devicePixelRatio || 1.0;
  },

  // SDL takes its GL functions by address, which gives these names.
  emscripten_glFramebufferTexture2D__sig: 'viiiii',
  emscripten_glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    var fb = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (fb) {
      // A new attachment (or the same texture again, which SDL does on every
      // switch) is checked afresh only if it differs from the checked one.
      fb.frostwickAttached = GL.textures[texture] || null;
    }
  },

  emscripten_glCheckFramebufferStatus__sig: 'ii',
  emscripten_glCheckFramebufferStatus: function (target) {
    var fb = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (fb && fb.frostwickChecked !== undefined && fb.frostwickChecked === fb.frostwickAttached) {
      return 0x8CD5; /* FRAMEBUFFER_COMPLETE */
    }
    var status = GLctx.checkFramebufferStatus(target);
    // Counted for the page's hook: checks that really went to WebGL.
    Module.frostwickStatusChecks = (Module.frostwickStatusChecks || 0) + 1;
    if (fb && status == 0x8CD5) fb.frostwickChecked = fb.frostwickAttached;
    return status;
  },
});
