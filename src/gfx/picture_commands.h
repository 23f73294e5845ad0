// The picture commands that load, show and hide the main layers, their common loader, and the
// screen copy and whitening ＃画面.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// The common loader of ＃人物, ＃前景, ＃最前景, ＃隠し画面 and the hidden-screen commands: reads
/// the picture name (and with 位置 its X and Y lines) after the command line, clears the surface
/// to the mask colour unless the line says 追加, loads the picture (JPEG first; from the bitmap
/// with black transparent when it says マスク) and copies it keyed onto the surface at its
/// position, then composes and presents the frame. commandText names the command in messages.
void LoadLayerPicture(platform::Surface& surface, const char* commandText);

/// Command ＃絵 (row 35): the background picture.
void BackgroundCommand();

/// Commands ＃人物 (and ＃人物…位置変更), ＃前景, ＃最前景 and ＃隠し画面 (row 36).
void LayerPictureCommand();

/// Commands ＃絵裏画面, ＃人物裏画面, ＃前景裏画面 and ＃最前景裏画面 (row 23), with オフ.
void HiddenScreenCommand();

/// Commands ＃絵オフ and ＃人物オフ (row 9).
void BackgroundOrPersonOffCommand();

/// Command ＃前景オフ (row 11).
void ForegroundOffCommand();

/// Commands ＃最前景オフ and ＃文章オフ (row 14).
void FrontMostOffCommand();

/// Commands ＃文章半透明オン and ＃文章半透明オフ (row 17): darkening behind full-screen text.
void TextBackdropCommand();

/// Command ＃画面 (row 37): copies one screen onto another (コピー, 入れ替え), or whitens a
/// screen or a rectangle of it (半透明, 半透明位置).
void ScreenCommand();

}  // namespace tsumugi
