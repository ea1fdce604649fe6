# Form files (streaming) and the standard controls.
