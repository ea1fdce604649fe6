object Form1: TForm
  Left = 180
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Seed'
  Color = clSilver
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  object TabbedNotebook1: TTabbedNotebook
    Align = alClient
    TabFont.Name = 'MS Sans Serif'
    object TTabPage
      Caption = 'One'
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
          Caption = 'Dir:'
        end
        object Edit1: TEdit
          Left = 128
          Top = 16
          Text = 'c:\x\'
        end
        object CheckBox1: TCheckBox
          Caption = 'Quiet'
          Checked = True
        end
      end
      object RadioGroup1: TRadioGroup
        Caption = 'Mode'
        Columns = 2
        Items.Strings = (
          'Preview'
          'Print')
        ItemIndex = 1
      end
    end
    object TTabPage
      Caption = 'Two'
      object Button1: TButton
        Caption = '&Close'
        Default = True
        ModalResult = 1
      end
      object Bevel1: TBevel
        Shape = bsFrame
      end
      object Label2: TLabel
        Caption = 'auto'#13'sized'
        ParentFont = False
        Font.Color = clRed
      end
    end
  end
  object Timer1: TTimer
    Interval = 200
  end
end
