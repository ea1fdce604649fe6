# Components, controls, forms, application, dialogs, SysUtils, the timer.
