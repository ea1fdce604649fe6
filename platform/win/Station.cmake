# The window station, the unattended journal and the Qt event-loop binding.
