object AboutQuillonForm: TAboutQuillonForm
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'About Quillon'
  ClientHeight = 211
  ClientWidth = 301
  Color = clSilver
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poScreenCenter
  object ProgramIcon: TImage
    Left = 12
    Top = 12
    Width = 64
    Height = 64
    AutoSize = True
  end
  object Image1: TImage
    Left = 120
    Top = 20
    Width = 136
    Height = 48
    AutoSize = True
  end
  object Label4: TLabel
    Left = 12
    Top = 92
    Width = 277
    Height = 13
    Alignment = taCenter
    AutoSize = False
    Caption = 'Paradox reporting for desktop applications'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label5: TLabel
    Left = 12
    Top = 112
    Width = 277
    Height = 14
    Alignment = taCenter
    AutoSize = False
    Caption = 'Version 0.94b  11-23-95'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'Arial'
    ParentFont = False
  end
  object Bevel2: TBevel
    Left = 0
    Top = 140
    Width = 301
    Height = 2
    Shape = bsTopLine
  end
  object Bevel1: TBevel
    Left = 0
    Top = 144
    Width = 301
    Height = 2
    Shape = bsTopLine
  end
  object Button1: TButton
    Left = 214
    Top = 172
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
end
