#pragma once
// Multimedia services: PlaySound, the Media Control Interface (MCI) and the audio mixer.

#include "win32/types.h"

// PlaySound flags. Only sounds from memory, played asynchronously, are offered: the program plays
// its WAVE resources that way and nothing else. Without SND_MEMORY | SND_ASYNC the call fails.
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;  // no fallback sound: this layer never has one
constexpr DWORD SND_MEMORY = 0x0004;     // the argument points at a RIFF/WAVE image
constexpr DWORD SND_NOWAIT = 0x2000;     // never block on a busy device: this layer never does

// One sound at a time: a new sound stops the one playing. PlaySound(NULL, ...) stops it and returns
// TRUE. FALSE when the image is no playable PCM WAVE (nothing plays then).
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);

// --- MCI -----------------------------------------------------------------------------------------
// mciSendCommand(device, command, flags, parameter block). Device ids are unique for the run, never
// reused and never 0. A play with MCI_NOTIFY posts MM_MCINOTIFY (wParam = the code, lParam = the
// device id) to the window in dwCallback when it ends: at most one notice is pending per device; a
// later command with MCI_NOTIFY supersedes it, and a stop, pause, close or a play without MCI_NOTIFY
// aborts it. A notice for a window destroyed meanwhile is dropped.
//
// The CD-audio device (opened by type id MCI_DEVTYPE_CD_AUDIO) plays the program folder's
// Music\Track01.ogg, Track02.ogg, ... as the tracks of a disc: the consecutive files from Track01.
// No Track01 means no device (the open fails). Without sound output it still plays, silently, on
// the layer's clock, so its notices come at the same times.
//
// The digital-video device ("avivideo", also chosen by an element's ".avi" extension) plays a clip
// file into a window (MCI_WINDOW) at a destination rectangle (MCI_PUT), frame by frame on the
// layer's clock; positions are milliseconds. Its last frame stays on screen after the end, and a
// damaged stream ends the play with MCI_NOTIFY_FAILURE.

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

// Commands.
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;
constexpr UINT MCI_RESUME = 0x0855;
constexpr UINT MCI_REALIZE = 0x0840;
constexpr UINT MCI_WINDOW = 0x0841;
constexpr UINT MCI_PUT = 0x0842;
constexpr UINT MCI_WHERE = 0x0843;

// Flags of every command.
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_TO = 0x00000008;
constexpr DWORD MCI_TRACK = 0x00000010;

// MCI_OPEN.
constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
constexpr DWORD MCI_DEVTYPE_CD_AUDIO = 516;

// MCI_SEEK.
constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
constexpr DWORD MCI_SEEK_TO_END = 0x00000200;

// MCI_SET.
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_MSF = 2;
constexpr DWORD MCI_FORMAT_TMSF = 10;

// MCI_STATUS.
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x00000006;
constexpr DWORD MCI_STATUS_READY = 0x00000007;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;

constexpr DWORD MCI_MODE_NOT_READY = 524;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_RECORD = 527;
constexpr DWORD MCI_MODE_SEEK = 528;
constexpr DWORD MCI_MODE_PAUSE = 529;
constexpr DWORD MCI_MODE_OPEN = 530;

// Errors (0 is success).
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_HARDWARE = 262;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 276;
constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = 284;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;
constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 297;
constexpr MCIERROR MCIERR_NO_WINDOW = 346;

// Digital video: MCI_WHERE and MCI_PUT rectangles, MCI_WINDOW, MCI_REALIZE.
constexpr DWORD MCI_DGV_RECT = 0x00010000;
constexpr DWORD MCI_DGV_WHERE_SOURCE = 0x00020000;
constexpr DWORD MCI_DGV_WHERE_DESTINATION = 0x00040000;
constexpr DWORD MCI_DGV_PUT_SOURCE = 0x00020000;
constexpr DWORD MCI_DGV_PUT_DESTINATION = 0x00040000;
constexpr DWORD MCI_DGV_WINDOW_HWND = 0x00010000;
constexpr DWORD MCI_DGV_REALIZE_NORM = 0x00010000;
constexpr DWORD MCI_DGV_REALIZE_BKGD = 0x00020000;

// Positions: tracks-minutes-seconds-frames and minutes-seconds-frames, 75 frames a second.
constexpr DWORD MCI_MAKE_TMSF(DWORD t, DWORD m, DWORD s, DWORD f) {
  return (t & 0xFF) | ((m & 0xFF) << 8) | ((s & 0xFF) << 16) | ((f & 0xFF) << 24);
}
constexpr DWORD MCI_MAKE_MSF(DWORD m, DWORD s, DWORD f) { return (m & 0xFF) | ((s & 0xFF) << 8) | ((f & 0xFF) << 16); }
constexpr BYTE MCI_TMSF_TRACK(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE MCI_TMSF_MINUTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr BYTE MCI_TMSF_SECOND(DWORD_PTR v) { return static_cast<BYTE>((v >> 16) & 0xFF); }
constexpr BYTE MCI_TMSF_FRAME(DWORD_PTR v) { return static_cast<BYTE>((v >> 24) & 0xFF); }
constexpr BYTE MCI_MSF_MINUTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE MCI_MSF_SECOND(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr BYTE MCI_MSF_FRAME(DWORD_PTR v) { return static_cast<BYTE>((v >> 16) & 0xFF); }

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};
struct MCI_OPEN_PARMS {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;  // with MCI_OPEN_TYPE_ID: the type id itself, cast
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};
struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};
struct MCI_SEEK_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTo;
};
// In MCI rectangles right and bottom hold the width and the height.
struct MCI_DGV_RECT_PARMS {
  DWORD_PTR dwCallback;
  RECT rc;
};
struct MCI_DGV_WINDOW_PARMS {
  DWORD_PTR dwCallback;
  HWND hWnd;
  UINT nCmdShow;
  LPCSTR lpstrText;
};
struct MCI_SET_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};
struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters);

// --- Audio mixer -----------------------------------------------------------------------------------
// Mixer device 0 always has three lines, each with one volume fader: the speakers destination
// (component type 4, the master volume), the wave-out source (4104, the program's sounds and clip
// sound) and the compact-disc source (4101, the music). A line is the system mixer's element
// ("Master", "PCM", "CD") when the default sound device has one, otherwise the program's own output
// gain, kept across runs. Faders report 0..65500 in 101 steps, so every percentage is a value of its
// own and reads back as written. A handle opened with CALLBACK_WINDOW gets MM_MIXM_CONTROL_CHANGE
// (wParam = the handle, lParam = the control id) for every change of a control, also changes made
// outside the program.

using MMRESULT = UINT;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIXERR_INVALLINE = 1024;
constexpr MMRESULT MIXERR_INVALCONTROL = 1025;

constexpr UINT MM_MIXM_LINE_CHANGE = 0x03D0;
constexpr UINT MM_MIXM_CONTROL_CHANGE = 0x03D1;

constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_WINDOW = 0x00010000;

constexpr DWORD MIXER_OBJECTF_HANDLE = 0x80000000;
constexpr DWORD MIXER_OBJECTF_MIXER = 0x00000000;
constexpr DWORD MIXER_OBJECTF_HMIXER = MIXER_OBJECTF_HANDLE | MIXER_OBJECTF_MIXER;

constexpr DWORD MIXER_GETLINEINFOF_DESTINATION = 0x00000000;
constexpr DWORD MIXER_GETLINEINFOF_LINEID = 0x00000002;
constexpr DWORD MIXER_GETLINEINFOF_COMPONENTTYPE = 0x00000003;
constexpr DWORD MIXER_GETLINEINFOF_QUERYMASK = 0x0000000F;
constexpr DWORD MIXER_GETLINECONTROLSF_ALL = 0x00000000;
constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYID = 0x00000001;
constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYTYPE = 0x00000002;
constexpr DWORD MIXER_GETLINECONTROLSF_QUERYMASK = 0x0000000F;
constexpr DWORD MIXER_GETCONTROLDETAILSF_VALUE = 0x00000000;
constexpr DWORD MIXER_GETCONTROLDETAILSF_QUERYMASK = 0x0000000F;
constexpr DWORD MIXER_SETCONTROLDETAILSF_VALUE = 0x00000000;
constexpr DWORD MIXER_SETCONTROLDETAILSF_QUERYMASK = 0x0000000F;

constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 4101;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 4104;

constexpr DWORD MIXERCONTROL_CT_CLASS_MASK = 0xF0000000;
constexpr DWORD MIXERCONTROL_CT_CLASS_FADER = 0x50000000;
constexpr DWORD MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr DWORD MIXERCONTROL_CONTROLF_UNIFORM = 0x00000001;
constexpr DWORD MIXERCONTROL_CONTROLF_MULTIPLE = 0x00000002;

struct MIXERLINE {
  DWORD cbStruct;
  DWORD dwDestination;
  DWORD dwSource;
  DWORD dwLineID;
  DWORD fdwLine;
  DWORD_PTR dwUser;
  DWORD dwComponentType;
  DWORD cChannels;
  DWORD cConnections;
  DWORD cControls;
  CHAR szShortName[16];
  CHAR szName[64];
};
using LPMIXERLINE = MIXERLINE*;

struct MIXERCONTROL {
  DWORD cbStruct;
  DWORD dwControlID;
  DWORD dwControlType;
  DWORD fdwControl;
  DWORD cMultipleItems;
  CHAR szShortName[16];
  CHAR szName[64];
  struct {
    DWORD dwMinimum;
    DWORD dwMaximum;
  } Bounds;
  struct {
    DWORD cSteps;
  } Metrics;
};
using LPMIXERCONTROL = MIXERCONTROL*;

struct MIXERLINECONTROLS {
  DWORD cbStruct;
  DWORD dwLineID;
  union {
    DWORD dwControlID;
    DWORD dwControlType;
  };
  DWORD cControls;
  DWORD cbmxctrl;
  LPMIXERCONTROL pamxctrl;
};
using LPMIXERLINECONTROLS = MIXERLINECONTROLS*;

struct MIXERCONTROLDETAILS {
  DWORD cbStruct;
  DWORD dwControlID;
  DWORD cChannels;
  union {
    HWND hwndOwner;
    DWORD cMultipleItems;
  };
  DWORD cbDetails;
  LPVOID paDetails;
};
using LPMIXERCONTROLDETAILS = MIXERCONTROLDETAILS*;

struct MIXERCONTROLDETAILS_UNSIGNED {
  DWORD dwValue;
};

// `id` is 0 (the one mixer device); `callback` is the window for CALLBACK_WINDOW.
MMRESULT mixerOpen(HMIXER* mixer, UINT id, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT mixerClose(HMIXER mixer);
MMRESULT mixerGetLineInfo(HMIXER mixer, LPMIXERLINE line, DWORD flags);
MMRESULT mixerGetLineControls(HMIXER mixer, LPMIXERLINECONTROLS controls, DWORD flags);
MMRESULT mixerGetControlDetails(HMIXER mixer, LPMIXERCONTROLDETAILS details, DWORD flags);
MMRESULT mixerSetControlDetails(HMIXER mixer, LPMIXERCONTROLDETAILS details, DWORD flags);
