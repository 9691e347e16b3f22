// Marks the captions of the core's tables that the editor shows, so that a translation can
// replace them there while the core stays free of Qt.
#pragma once

/// The caption itself. The build's lupdate reads the mark as Qt's QT_TRANSLATE_NOOP and lists the
/// caption in the editor's translation source under `context`; the editor shows the caption through
/// QCoreApplication::translate with the same context ("Caption"), so a translated editor shows the
/// translation and every other reader (the command line, item sets) the caption as written here.
#define CAPTION_MARK(context, text) text
