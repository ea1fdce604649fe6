object DemoForm: TDemoForm
  Left = 180
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Quillon v0.94b Demo'
  ClientHeight = 367
  ClientWidth = 487
  Color = clSilver
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Position = poScreenCenter
  OnCreate = FormCreate
  object TabbedNotebook1: TTabbedNotebook
    Left = 0
    Top = 0
    Width = 487
    Height = 367
    Align = alClient
    TabFont.Color = clBlack
    TabFont.Height = -11
    TabFont.Name = 'MS Sans Serif'
    TabFont.Style = []
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Configuration'
      object GroupBox1: TGroupBox
        Left = 6
        Top = 4
        Width = 290
        Height = 116
        Caption = 'Paths'
        object Label1: TLabel
          Left = 6
          Top = 19
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Quillon Dir:'
        end
        object QuillonDirField: TEdit
          Left = 128
          Top = 16
          Width = 154
          Height = 20
        end
        object Label2: TLabel
          Left = 6
          Top = 43
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Paradox Path:'
        end
        object ParadoxPathField: TEdit
          Left = 128
          Top = 40
          Width = 154
          Height = 20
        end
        object Label3: TLabel
          Left = 6
          Top = 67
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Paradox Private Dir:'
        end
        object ParadoxPrivDirField: TEdit
          Left = 128
          Top = 64
          Width = 154
          Height = 20
        end
        object Label4: TLabel
          Left = 6
          Top = 91
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Paradox Working Dir:'
        end
        object ParadoxWorkDirField: TEdit
          Left = 128
          Top = 88
          Width = 154
          Height = 20
        end
      end
      object GroupBox2: TGroupBox
        Left = 6
        Top = 124
        Width = 290
        Height = 68
        Caption = 'Report'
        object Label5: TLabel
          Left = 6
          Top = 19
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Name:'
        end
        object ReportNameField: TEdit
          Left = 128
          Top = 16
          Width = 154
          Height = 20
        end
        object Label6: TLabel
          Left = 6
          Top = 43
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Path:'
        end
        object ReportPathField: TEdit
          Left = 128
          Top = 40
          Width = 154
          Height = 20
        end
      end
      object GroupBox3: TGroupBox
        Left = 6
        Top = 196
        Width = 290
        Height = 68
        Caption = 'Script'
        object Label7: TLabel
          Left = 6
          Top = 19
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Name:'
        end
        object ScriptNameField: TEdit
          Left = 128
          Top = 16
          Width = 154
          Height = 20
        end
        object Label8: TLabel
          Left = 6
          Top = 43
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Path:'
        end
        object ScriptPathField: TEdit
          Left = 128
          Top = 40
          Width = 154
          Height = 20
        end
      end
      object GroupBox4: TGroupBox
        Left = 6
        Top = 268
        Width = 290
        Height = 68
        Caption = 'Other'
        object Label9: TLabel
          Left = 6
          Top = 19
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Query String (QBE):'
        end
        object QueryStringField: TEdit
          Left = 128
          Top = 16
          Width = 154
          Height = 20
        end
        object Label10: TLabel
          Left = 6
          Top = 43
          Width = 118
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Master Table:'
        end
        object MasterTableField: TEdit
          Left = 128
          Top = 40
          Width = 154
          Height = 20
        end
      end
      object GroupBox5: TGroupBox
        Left = 302
        Top = 4
        Width = 173
        Height = 68
        Caption = 'Poll'
        object Label11: TLabel
          Left = 2
          Top = 19
          Width = 124
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Poll Frequency:'
        end
        object PollFreqField: TEdit
          Left = 130
          Top = 16
          Width = 38
          Height = 20
        end
        object Label12: TLabel
          Left = 2
          Top = 43
          Width = 124
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Polls Before Timeout:'
        end
        object PollTimeoutField: TEdit
          Left = 130
          Top = 40
          Width = 38
          Height = 20
        end
      end
      object GroupBox6: TGroupBox
        Left = 302
        Top = 80
        Width = 173
        Height = 148
        Caption = 'Paradox Actions'
        object Button2: TButton
          Left = 49
          Top = 20
          Width = 75
          Height = 25
          Caption = 'Maximize'
          OnClick = Button2Click
        end
        object Button3: TButton
          Left = 49
          Top = 52
          Width = 75
          Height = 25
          Caption = 'Minimize'
          OnClick = Button3Click
        end
        object Button4: TButton
          Left = 49
          Top = 84
          Width = 75
          Height = 25
          Caption = 'Restore'
          OnClick = Button4Click
        end
        object Button1: TButton
          Left = 49
          Top = 116
          Width = 75
          Height = 25
          Caption = '&Close'
          OnClick = Button1Click
        end
      end
      object Button5: TButton
        Left = 351
        Top = 248
        Width = 75
        Height = 25
        Caption = '&About...'
        Default = True
        OnClick = Button5Click
      end
      object Button6: TButton
        Left = 351
        Top = 284
        Width = 75
        Height = 25
        Caption = 'E&xit'
        OnClick = Button6Click
      end
    end
    object TTabPage
      Left = 4
      Top = 24
      Caption = 'Report'
      object OrientationRG: TRadioGroup
        Left = 4
        Top = 4
        Width = 158
        Height = 72
        Caption = 'Orientation'
        Items.Strings = (
          'Default'
          'Landscape'
          'Portrait')
      end
      object PanelOptionsRG: TRadioGroup
        Left = 4
        Top = 80
        Width = 158
        Height = 88
        Caption = 'Panel Options'
        Items.Strings = (
          'Clip to width'
          'Horizontal panel'
          'Overflow pages'
          'Vertical panel')
      end
      object RestartOptionsRG: TRadioGroup
        Left = 4
        Top = 172
        Width = 158
        Height = 104
        Caption = 'Restart Options'
        Items.Strings = (
          'Run report from copy'
          'Lock report tables'
          'Don''t lock report tables'
          'Restart on changes'
          'Return on changes')
      end
      object GroupBox7: TGroupBox
        Left = 166
        Top = 4
        Width = 144
        Height = 136
        Caption = 'Range'
        object Label13: TLabel
          Left = 4
          Top = 19
          Width = 104
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Start Page:'
        end
        object StartPageField: TEdit
          Left = 110
          Top = 16
          Width = 30
          Height = 20
        end
        object Label14: TLabel
          Left = 4
          Top = 43
          Width = 104
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'End Page:'
        end
        object EndPageField: TEdit
          Left = 110
          Top = 40
          Width = 30
          Height = 20
        end
        object Label15: TLabel
          Left = 4
          Top = 67
          Width = 104
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Start Page Number:'
        end
        object StartPageNumField: TEdit
          Left = 110
          Top = 64
          Width = 30
          Height = 20
        end
        object Label16: TLabel
          Left = 4
          Top = 91
          Width = 104
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Page Increment:'
        end
        object PageIncrementField: TEdit
          Left = 110
          Top = 88
          Width = 30
          Height = 20
        end
        object PrintBackwardsCB: TCheckBox
          Left = 8
          Top = 114
          Width = 132
          Height = 17
          Caption = 'Print backwards'
        end
      end
      object RunQuietCB: TCheckBox
        Left = 174
        Top = 156
        Width = 128
        Height = 17
        Caption = 'Run quietly'
      end
      object RunMinimizedCB: TCheckBox
        Left = 174
        Top = 180
        Width = 128
        Height = 17
        Caption = 'Run minimized'
      end
      object QuillonModeRG: TRadioGroup
        Left = 314
        Top = 4
        Width = 163
        Height = 104
        Caption = 'Quillon Mode'
        Items.Strings = (
          'Preview'
          'Print'
          'Open Paradox (Full)'
          'Open Paradox (Runtime)')
      end
      object GroupBox8: TGroupBox
        Left = 314
        Top = 112
        Width = 163
        Height = 68
        Caption = 'Print Offsets'
        object Label17: TLabel
          Left = 4
          Top = 19
          Width = 70
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'X Offset:'
        end
        object XOffsetField: TEdit
          Left = 78
          Top = 16
          Width = 79
          Height = 20
        end
        object Label18: TLabel
          Left = 4
          Top = 43
          Width = 70
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Y Offset:'
        end
        object YOffsetField: TEdit
          Left = 78
          Top = 40
          Width = 79
          Height = 20
        end
      end
      object GroupBox9: TGroupBox
        Left = 314
        Top = 184
        Width = 163
        Height = 64
        Caption = 'Copies'
        object Label19: TLabel
          Left = 4
          Top = 19
          Width = 70
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'Copies:'
        end
        object NumberOfCopiesField: TEdit
          Left = 78
          Top = 16
          Width = 40
          Height = 20
        end
        object MakeCopiesCB: TCheckBox
          Left = 8
          Top = 42
          Width = 150
          Height = 17
          Caption = 'Paradox makes copies'
        end
      end
      object PrintButton: TButton
        Left = 387
        Top = 300
        Width = 90
        Height = 25
        Caption = '&Execute'
        Default = True
        OnClick = PrintButtonClick
      end
    end
  end
  object Quillon2: TQuillon
    Left = 440
    Top = 0
    ReportPath = 'c:\vandrel\'
    ReportName = 'test.rsl'
    ParadoxPath = 'c:\pdoxwin5\'
    QuillonDir = 'c:\vandrel\'
    ScriptPath = 'c:\vandrel\'
    ScriptName = 'test.ssl'
    PollFrequency = 1000
    About = 'Quillon, version 0.94b'
    OnParadoxClose = Quillon2ParadoxClose
    OnParadoxError = Quillon2ParadoxError
    OnParadoxTimeout = Quillon2ParadoxTimeout
  end
end
